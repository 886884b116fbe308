#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/print_job.h"
#include "console/printer.h"
#include "tests/console_harness.h"
#include "tests/temp_dir.h"

TEST(Printer, TabPastTheColumnEndsTheLineAndPadsTheNext) {
  ConsoleHarness h;
  PrinterText(h.con, std::string(25, 'x'), Ending::Continue);
  PrinterTab(h.con, 20);
  PrinterText(h.con, "y", Ending::NewLine);
  PrinterTab(h.con, 5);
  PrinterText(h.con, "z", Ending::NewLine);
  EndReport(h.con);
  EXPECT_EQ(h.printer.lines, (std::vector<std::string>{std::string(25, 'x') + "\r\n",
                                                       std::string(19, ' ') + "y\r\n",
                                                       "    z\r\n"}));
  EXPECT_EQ(h.printer.reports, 1);
}

// A column the line cannot reach pads it to its full 80 columns; one before column 1 acts
// as column 1.
TEST(Printer, TabBeyondEitherEndOfTheLineReturns) {
  const std::string full = "ab" + std::string(78, ' ') + "\r\n";
  const std::pair<int, std::vector<std::string>> cases[] = {
      {81, {full, "c\r\n"}},  {82, {full, "c\r\n"}},    {200, {full, "c\r\n"}},
      {1, {"ab\r\n", "c\r\n"}}, {0, {"ab\r\n", "c\r\n"}}, {-7, {"ab\r\n", "c\r\n"}}};
  for (const auto& [column, expected] : cases) {
    ConsoleHarness h;
    PrinterText(h.con, "ab", Ending::Continue);
    PrinterTab(h.con, column);
    PrinterText(h.con, "c", Ending::NewLine);
    EndReport(h.con);
    EXPECT_EQ(h.printer.lines, expected) << column;
  }
}

TEST(Printer, ZonesAndTheShortLastZoneAsOnTheScreen) {
  ConsoleHarness h;
  for (const char* item : {"LAST NAME TOO L", "FIRST", "DATE", "HANDICAP"}) {
    PrinterText(h.con, item, Ending::NextZone);
  }
  PrinterNumber(h.con, 17, Ending::NewLine);
  EXPECT_EQ(h.printer.lines.size(), 2u);
  EXPECT_EQ(h.printer.lines[0], "LAST NAME TOO L" + std::string(13, ' ') + "FIRST" +
                                    std::string(9, ' ') + "DATE" + std::string(10, ' ') +
                                    "HANDICAP\r\n");
  EXPECT_EQ(h.printer.lines[1], " 17 \r\n");
}

TEST(Printer, LinesAreUtf8AndAReportWithNoLinesIsNoJob) {
  ConsoleHarness h;
  EndReport(h.con);
  EXPECT_EQ(h.printer.reports, 0);
  PrinterText(h.con, "M\x81ller \x90", Ending::NewLine);
  EndReport(h.con);
  EXPECT_EQ(h.printer.lines, (std::vector<std::string>{"Müller É\r\n"}));
  EXPECT_EQ(h.printer.reports, 1);
}

TEST(Printer, FileSinkAppendsEachReport) {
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

TEST(Printer, PipeSinkRunsTheCommandOncePerReport) {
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
TEST(Printer, EachLineIsAtTheFileOrTheCommandBeforeTheReportEnds) {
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

TEST(Printer, AFullDeviceFailsAtTheFirstLine) {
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
TEST(Printer, ACommandsErrorTextIsKeptWithoutATemporaryFolderAndBounded) {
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
