#include "app/run_time_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "console/printer.h"
#include "tests/console_harness.h"
#include "tests/temp_dir.h"

TEST(Printer, AnUnwritableDestinationIsAPrinterFailure) {
  TempDir dir;
  auto sink = MakePrinterSink((dir.path() + "/missing/folder/PRN").c_str(), dir.path());
  try {
    sink->WriteLine("x\r\n");
    FAIL();
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().category(), PrinterCategory());
    EXPECT_EQ(RunTimeErrorText(std::current_exception()), "Device fault");
  }
  auto failing = MakePrinterSink("|exit 3", dir.path());
  failing->WriteLine("x\r\n");
  EXPECT_THROW(failing->EndReport(), std::system_error);
}

TEST(RunTimeError, TextsForFilePrinterAndArithmeticFailures) {
  struct Case {
    std::exception_ptr failure;
    const char* text;
  };
  auto file = [](int e) { return std::make_exception_ptr(std::system_error(e, std::generic_category())); };
  auto printer = [](int e) { return std::make_exception_ptr(std::system_error(e, PrinterCategory())); };
  const Case cases[] = {
      {file(ENOSPC), "Disk full"},          {file(EFBIG), "Disk full"},
      {file(EACCES), "Permission denied"},  {file(EROFS), "Permission denied"},
      {file(EEXIST), "File already exists"}, {file(ENOENT), "Path/File access error"},
      {file(EIO), "Path/File access error"}, {printer(ETIMEDOUT), "Device timeout"},
      {printer(ENOSPC), "Out of paper"},    {printer(EIO), "Device I/O error"},
      {printer(EPIPE), "Device fault"},
      {std::make_exception_ptr(std::overflow_error("Overflow")), "Overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunTimeErrorText(c.failure), c.text);
}

TEST(RunTimeError, TheReportGoesOnANewRowAndWaitsForAKey) {
  ConsoleHarness h;
  Locate(h.con, 10, 30);
  PrintText(h.con, "partly", Ending::Continue);
  h.keys.Key("x");
  ShowRunTimeError(h.con, "Disk full");
  EXPECT_EQ(h.Row(11), RowWith({{1, "Disk full"}}));
  EXPECT_EQ(h.Row(12), RowWith({{1, "Hit any key to return to system"}}));
  EXPECT_TRUE(h.keys.Empty());
}
