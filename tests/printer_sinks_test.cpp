#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "devices/print_job.h"
#include "devices/printer_sinks.h"
#include "tests/temp_dir.h"

TEST(PrinterSinks, FileSinkAppendsEachReport) {
  TempDir dir;
  WriteFileBytes(dir.File("PRINTER.TXT"), "old\r\n");
  auto sink = MakePrinterSink(nullptr, dir.path());
  sink->WriteLine("one\r\n");
  sink->EndReport();
  sink->WriteLine("two\r\n");
  sink->EndReport();
  EXPECT_EQ(ReadFileBytes(dir.File("PRINTER.TXT")), "old\r\none\r\ntwo\r\n");
  auto named = MakePrinterSink(dir.File("OTHER.TXT").c_str(), dir.path());
  named->WriteLine("x\r\n");
  named->EndReport();
  EXPECT_EQ(ReadFileBytes(dir.File("OTHER.TXT")), "x\r\n");
}

TEST(PrinterSinks, PipeSinkRunsTheCommandOncePerReport) {
  TempDir dir;
  const std::string setting = "|cat >> '" + dir.File("out") + "'; echo job >> '" + dir.File("jobs") + "'";
  auto sink = MakePrinterSink(setting.c_str(), dir.path());
  sink->WriteLine("a\r\n");
  sink->WriteLine("b\r\n");
  sink->EndReport();
  sink->WriteLine("c\r\n");
  sink->EndReport();
  EXPECT_EQ(ReadFileBytes(dir.File("out")), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("jobs")), "job\njob\n");
}

namespace {

// Whether the file comes to hold exactly the bytes within a few seconds (a command printer
// writes on its own time); no timing is asserted.
bool FileComesToHold(const std::string& path, const std::string& bytes) {
  for (int i = 0; i < 500; ++i) {
    if (ReadFileBytes(path) == bytes) return true;
    ::usleep(10 * 1000);
  }
  return false;
}

}  // namespace

// Each line is at the printer when it ends, not when the report does: a question asked in
// the middle of a report, or a golf killed there, finds the lines before it printed.
TEST(PrinterSinks, EachLineIsAtTheFileOrTheCommandBeforeTheReportEnds) {
  TempDir dir;
  const std::string out = dir.File("out");
  const std::string settings[] = {"", out, "|cat >> '" + out + "'"};
  for (const std::string& setting : settings) {
    ::unlink(out.c_str());
    ::unlink(dir.File("PRINTER.TXT").c_str());
    const std::string printed = setting.empty() ? dir.File("PRINTER.TXT") : out;
    auto sink = MakePrinterSink(setting.c_str(), dir.path());
    sink->WriteLine("one\r\n");
    EXPECT_TRUE(FileComesToHold(printed, "one\r\n")) << setting;
    sink->WriteLine("two\r\n");
    EXPECT_TRUE(FileComesToHold(printed, "one\r\ntwo\r\n")) << setting;
    sink->EndReport();
    EXPECT_EQ(ReadFileBytes(printed), "one\r\ntwo\r\n") << setting;
  }
}

TEST(PrinterSinks, AFullDeviceFailsAtTheFirstLine) {
  auto sink = MakePrinterSink("/dev/full", "/tmp");
  try {
    sink->WriteLine("one\r\n");
    ADD_FAILURE() << "the line was taken";
  } catch (const std::system_error& e) {
    EXPECT_EQ(&e.code().category(), &PrinterCategory());
    EXPECT_EQ(e.code().value(), ENOSPC);
    EXPECT_STREQ(e.what(), "/dev/full: No space left on device");
  }
}

// The command's error text needs no temporary folder; what it writes beyond the room kept is
// refused rather than left waiting, so the command still ends and its failure is told.
TEST(PrinterSinks, ACommandsErrorTextIsKeptWithoutATemporaryFolderAndBounded) {
  TempDir dir;
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved = old_tmpdir ? old_tmpdir : "";
  ::setenv("TMPDIR", dir.File("missing").c_str(), 1);
  struct Case {
    std::string command, error_text;
  } cases[] = {
      {"|cat > '" + dir.File("out") + "'; echo lp: no such printer >&2; exit 1",
       "lp: no such printer\n"},
      {"|cat > '" + dir.File("out") + "'; head -c 300000 /dev/zero >&2; exit 2",
       std::string(static_cast<size_t>(kErrorTextRoom), '\0')},
  };
  for (const Case& c : cases) {
    auto sink = MakePrinterSink(c.command.c_str(), dir.path());
    sink->WriteLine("a\r\n");
    try {
      sink->EndReport();
      ADD_FAILURE() << "the failure was not told: " << c.command;
    } catch (const PrinterCommandFailed& e) {
      EXPECT_EQ(e.code().value(), EIO);
      EXPECT_EQ(e.error_text, c.error_text) << c.command;
    }
    EXPECT_EQ(ReadFileBytes(dir.File("out")), "a\r\n") << c.command;
  }
  if (old_tmpdir) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}
