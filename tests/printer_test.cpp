/*
 * Drives the printer's text, tab and number calls on a harness and compares the lines that arrive.
 * Items gather on one line until a NewLine ending, a tab to a column already passed or a lack of
 * further zones ends it. EndReport then closes the report, which counts only if it had lines.
 */
#include <gtest/gtest.h>

#include "console/printer.h"
#include "tests/console_harness.h"

TEST(Printer, TabPastTheColumnEndsTheLineAndPadsTheNext) {
  ConsoleHarness h;
  PrinterText(h.con, std::string(25, 'x'), Ending::Continue);
  // After 25 characters the next column is 26, so column 20 can only be reached on a new line,
  // behind 19 blanks.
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
  // After "ab" the next column is 3. Columns above 80 fill the line with 78 blanks, while 1, 0 and
  // -7 lie behind and end it unpadded.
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
  // Zones start at columns 1, 15, 29, 43 and 57. The first item has 15 characters and runs into
  // the second zone, so FIRST goes to 29 and HANDICAP to 57, after which the number needs a new
  // line.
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
