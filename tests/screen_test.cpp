/*
 * Checks number formatting, printing with its endings, scrolling and clearing by reading back the
 * console's cells. Each console test builds its own harness, sets the cursor with Locate where the
 * start matters, prints, and mostly compares whole 80-column rows, so a stray character anywhere
 * in the row fails too. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/console_harness.h"

TEST(NumberField, WidthsFollowSignDigitsAndOneBlank) {
  // A number that is not negative keeps a blank in the sign's place, so 9 takes three characters
  // and -1 also three.
  const std::pair<int, std::string> cases[] = {
      {0, " 0 "}, {9, " 9 "}, {-1, "-1 "}, {-12, "-12 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberField(value), text) << value;
}

TEST(PrintText, ZonesStartEveryFourteenColumnsAndTheSixthItemStartsANewRow) {
  ConsoleHarness h;
  for (const char* item : {"A", "B", "C", "D", "E", "F"}) PrintText(h.con, item, Ending::NextZone);
  EXPECT_EQ(h.Row(1), RowWith({{1, "A"}, {15, "B"}, {29, "C"}, {43, "D"}, {57, "E"}}));
  EXPECT_EQ(h.Row(2), RowWith({{1, "F"}}));
}

TEST(PrintText, NextZoneFromAZoneStartMovesAWholeZone) {
  ConsoleHarness h;
  // Column 15 already starts a zone, yet the empty text must still move on 14 columns, to 29.
  Locate(h.con, 3, 15);
  PrintText(h.con, "", Ending::NextZone);
  EXPECT_EQ(h.con.screen.column, 29);
  Locate(h.con, 3, 14);
  PrintText(h.con, "", Ending::NextZone);
  EXPECT_EQ(h.con.screen.column, 15);
  Locate(h.con, 3, 60);
  PrintText(h.con, "", Ending::NextZone);  // the zone at 71 is too short: next row instead
  EXPECT_EQ(h.con.screen.row, 4);
  EXPECT_EQ(h.con.screen.column, 1);
  EXPECT_EQ(h.Row(3), std::string(80, ' '));
}

TEST(PrintText, ATextThatDoesNotFitStartsOnTheNextRowUnlessAtColumnOne) {
  ConsoleHarness h;
  // Seven characters from column 75 would end at 81, so the whole text moves down and row 5 stays
  // blank.
  Locate(h.con, 5, 75);
  PrintText(h.con, "ABCDEFG", Ending::Continue);
  EXPECT_EQ(h.Row(5), std::string(80, ' '));
  EXPECT_EQ(h.Row(6), RowWith({{1, "ABCDEFG"}}));
  Locate(h.con, 8, 75);
  PrintText(h.con, "ABCDEF", Ending::Continue);  // fits exactly up to column 80
  EXPECT_EQ(h.Row(8), RowWith({{75, "ABCDEF"}}));
  // A text longer than a row, from column 1, runs on into the next row.
  Locate(h.con, 10, 1);
  PrintText(h.con, std::string(85, 'x'), Ending::NewLine);
  EXPECT_EQ(h.Row(10), std::string(80, 'x'));
  EXPECT_EQ(h.Row(11), RowWith({{1, "xxxxx"}}));
  EXPECT_EQ(h.con.screen.row, 12);
}

TEST(PrintText, NewLineOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
  ConsoleHarness h;
  for (int r = 1; r <= 24; ++r) {
    Locate(h.con, r, 1);
    PrintText(h.con, "row" + std::to_string(r), Ending::Continue);
  }
  // The 79 blanks wipe "row23" and stop short of column 80, so this NewLine only steps down to row
  // 24. The scroll comes with the next one.
  Locate(h.con, 23, 1);
  PrintText(h.con, std::string(79, ' '), Ending::NewLine);
  EXPECT_EQ(h.con.screen.row, 24);
  EXPECT_EQ(h.con.screen.column, 1);
  PrintText(h.con, "", Ending::NewLine);
  EXPECT_EQ(h.Row(1), RowWith({{1, "row2"}}));
  EXPECT_EQ(h.Row(22), std::string(80, ' '));  // the blanked row 23 moved up
  EXPECT_EQ(h.Row(23), RowWith({{1, "row24"}}));
  EXPECT_EQ(h.Row(24), std::string(80, ' '));
  EXPECT_EQ(h.Row(25), std::string(80, ' '));
  EXPECT_EQ(h.con.screen.row, 24);
}

TEST(ClearScreen, FillsWithTheCurrentColoursAndHomesTheCursor) {
  ConsoleHarness h;
  Locate(h.con, 7, 9);
  SetColor(h.con, 0, 1, 0);
  ClearScreen(h.con);
  EXPECT_EQ(h.con.screen.row, 1);
  EXPECT_EQ(h.con.screen.column, 1);
  EXPECT_EQ(h.con.screen.At(25, 80), (Cell{' ', 0, 1}));
  EXPECT_EQ(h.con.screen.At(1, 1), (Cell{' ', 0, 1}));
}
