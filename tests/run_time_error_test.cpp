/*
 * Checks how failures turn into the words shown to the user: RunTimeErrorText gives the short
 * text, RunTimeErrorDetail the line naming the destination or command, and ShowRunTimeError puts a
 * text on the screen. Printer sinks supply real failures, and a table of ready-made exceptions
 * covers the single error codes.
 */
#include "app/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

#include "devices/printer_sinks.h"
#include "tests/console_harness.h"
#include "tests/temp_dir.h"

TEST(Printer, AnUnwritableDestinationIsAPrinterFailureNamingIt) {
  TempDir dir;
  const std::string missing = dir.path() + "/missing/folder/PRN";
  auto sink = MakePrinterSink(missing.c_str(), dir.path());
  try {
    sink->WriteLine("x\r\n");
    FAIL();
  } catch (const std::system_error& e) {
    // The category decides the wording: ENOENT reads "Device fault" from the printer but
    // "Path/File access error" from a file.
    EXPECT_EQ(e.code().category(), PrinterCategory());
    EXPECT_EQ(RunTimeErrorText(std::current_exception()), "Device fault");
    EXPECT_EQ(RunTimeErrorDetail(std::current_exception()),
              "golf: " + missing + ": No such file or directory\n");
  }
}

TEST(Printer, APipeCommandsOutputIsDiscardedAndItsErrorTextKeptWhenItFails) {
  TempDir dir;
  // Succeeding: nothing of what it writes comes back.
  auto chatty = MakePrinterSink("|cat; echo request id is 7; echo warning >&2", dir.path());
  chatty->WriteLine("x\r\n");
  // Text on the error output is no failure by itself; the command ends with status 0, so nothing
  // is thrown.
  EXPECT_NO_THROW(chatty->EndReport());

  struct Case {
    const char* setting;
    const char* report;
    std::string detail;
  };
  // The first command reads everything and then exits with 3, so there is no write error and the
  // report is an input/output error. In the second the broken pipe gives the text, and "gone",
  // written without a line end, gets one in the detail.
  const Case cases[] = {
      {"|cat >/dev/null; echo lp: no printer >&2; exit 3", "Device I/O error",
       "golf: printer command \"cat >/dev/null; echo lp: no printer >&2; exit 3\" exited with "
       "status 3: Input/output error\nlp: no printer\n"},
      // It stops reading at once: the write fails, and the job is waited for all the same.
      {"|exec 0<&-; printf gone >&2; exit 1", "Device fault",
       "golf: printer command \"exec 0<&-; printf gone >&2; exit 1\" exited with status 1: "
       "Broken pipe\ngone\n"},
  };
  // As golf does, so that a reader gone is EPIPE and not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    auto sink = MakePrinterSink(c.setting, dir.path());
    try {
      // 2000 lines of 80 bytes are 160,000 bytes, more than the 64 KiB a Linux pipe holds by
      // default, so they cannot all wait in the pipe for a command that does not read. The failure
      // may come from WriteLine or EndReport, so both stand in the try.
      for (int i = 0; i < 2000; ++i) sink->WriteLine(std::string(78, 'x') + "\r\n");
      sink->EndReport();
      ADD_FAILURE() << c.setting;
    } catch (const PrinterCommandFailed&) {
      EXPECT_EQ(RunTimeErrorText(std::current_exception()), c.report) << c.setting;
      EXPECT_EQ(RunTimeErrorDetail(std::current_exception()), c.detail) << c.setting;
    }
  }
}

TEST(RunTimeError, TextsForFilePrinterAndArithmeticFailures) {
  struct Case {
    std::exception_ptr failure;
    const char* text;
  };
  // Two makers, because one number can read differently by category: ENOSPC is "Disk full" for a
  // file and "Out of paper" for the printer, while EACCES is "Permission denied" for both.
  auto file = [](int e) { return std::make_exception_ptr(std::system_error(e, std::generic_category())); };
  auto printer = [](int e) { return std::make_exception_ptr(std::system_error(e, PrinterCategory())); };
  const Case cases[] = {
      {file(ENOSPC), "Disk full"},          {file(EFBIG), "Disk full"},
      {file(EACCES), "Permission denied"},  {file(EROFS), "Permission denied"},
      {file(EEXIST), "File already exists"}, {file(ENOENT), "Path/File access error"},
      {file(EIO), "Path/File access error"}, {printer(ETIMEDOUT), "Device timeout"},
      {printer(ENOSPC), "Out of paper"},    {printer(EIO), "Device I/O error"},
      {printer(EPIPE), "Device fault"},     {printer(EACCES), "Permission denied"},
      {std::make_exception_ptr(std::overflow_error("Overflow")), "Overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTimeErrorText(c.failure), c.text);
}

TEST(RunTimeError, TheReportGoesOnANewRowAndWaitsForAKey) {
  ConsoleHarness h;
  // Leaves the cursor in the middle of row 10, so the message has to move to row 11 to start at
  // column 1.
  Locate(h.con, 10, 30);
  PrintText(h.con, "partly", Ending::Continue);
  // Queued beforehand, as ShowRunTimeError waits for a key; the empty queue at the end shows that
  // it was taken.
  h.keys.Key("x");
  ShowRunTimeError(h.con, "Disk full");
  EXPECT_EQ(h.Row(11), RowWith({{1, "Disk full"}}));
  EXPECT_EQ(h.Row(12), RowWith({{1, "Hit any key to return to system"}}));
  EXPECT_TRUE(h.keys.Empty());
}
