#include <gtest/gtest.h>

#include "app/run_time_error.h"
#include "console/printer.h"
#include "tests/test_support.h"

TEST(Printer, TabPastTheColumnEndsTheLineAndPadsTheNext) {
  Harness h;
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

TEST(Printer, ZonesAndTheShortLastZoneAsOnTheScreen) {
  Harness h;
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
  Harness h;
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
  Harness h;
  Locate(h.con, 10, 30);
  PrintText(h.con, "partly", Ending::Continue);
  h.keys.Key("x");
  ShowRunTimeError(h.con, "Disk full");
  EXPECT_EQ(h.Row(11), RowWith({{1, "Disk full"}}));
  EXPECT_EQ(h.Row(12), RowWith({{1, "Hit any key to return to system"}}));
  EXPECT_TRUE(h.keys.Empty());
}
