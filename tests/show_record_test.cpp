/*
 * Checks the rows ShowRecord prints for one golfer: rows 5 to 19, with the cursor left at the
 * start of row 20. Records come from MakeGolfer and the expected rows from RowWith, with Label and
 * PairRow building the ten score rows. The tests go from all zeros to the widest values, and then
 * to a screen already full of text, where anything written outside the record's own cells shows
 * up.
 */
#include <gtest/gtest.h>

#include "golfers/show_record.h"
#include "tests/test_support.h"

namespace {

// The number is padded to two places, so "Score  9:" and "Score 10:" are equally long and the
// values line up.
std::string Label(int k) {
  return std::string("Score") + (k < 10 ? "  " : " ") + std::to_string(k) + ":";
}

// Row 8 + k of a record whose 40 numbers are the given texts.
std::string PairRow(int k, const std::string& s1, const std::string& c1, const std::string& s2,
                    const std::string& c2) {
  // Pair k stands on the left and pair k + 10 on the right, so ten rows hold all twenty. The value
  // texts bring their own leading blank or minus sign.
  return RowWith({{7, Label(k) + s1},
                  {22, "Course Rating:" + c1},
                  {43, Label(k + 10) + s2},
                  {58, "Course Rating:" + c2}});
}

}  // namespace

TEST(ShowRecord, ARecordOfZerosShowsEveryLabelAndThreeColumnZeros) {
  Harness h;
  const GolferRecord r = MakeGolfer("SMITH", "Smith", "John", {}, 0, 0, "12-01-26");
  ShowRecord(h.con, r);
  EXPECT_EQ(h.Row(4), RowWith({}));
  EXPECT_EQ(h.Row(5), RowWith({{7, " (1)    Key Name: SMITH"}, {55, " (2) Date: 12-01-26"}}));
  EXPECT_EQ(h.Row(6), RowWith({{7, " (3)   Last Name: Smith"}, {40, " (4) First Name: John"}}));
  EXPECT_EQ(h.Row(7), RowWith({{7, " (5) Card Number: 0"}, {40, " (6) Total Scores to date: 0"}}));
  EXPECT_EQ(h.Row(8), RowWith({{7, std::string(68, '-')}}));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(h.Row(8 + k), PairRow(k, " 0", " 0", " 0", " 0")) << k;
  EXPECT_EQ(h.Row(19), RowWith({{7, "Current Handicap is: 0"}}));
  EXPECT_EQ(h.Row(20), RowWith({}));
  EXPECT_EQ(h.con.screen.row, 20);
  EXPECT_EQ(h.con.screen.column, 1);
}

TEST(ShowRecord, WidestValuesNegativeNumbersAndAllTwentyPairsWhateverTheTotal) {
  Harness h;
  std::vector<std::pair<int, int>> pairs;
  // Pair 1 gets the lowest score and pair 20 the highest rating; the others score 80 + k, so row 9
  // shows 91 for pair 11 and row 18 shows 90 for pair 10.
  for (int k = 1; k <= 20; ++k) pairs.push_back({k == 1 ? -32768 : 80 + k, k == 20 ? 32767 : 70});
  // The texts fill their fields exactly. The 18-character label at column 7 and 30 key characters
  // end at column 54, right before the date item at 55.
  GolferRecord r = MakeGolfer(std::string(30, 'K'), std::string(15, 'L'), std::string(10, 'F'),
                              pairs, 32767, -3, "DDDDDDDD");
  r.TotalScores = 2;  // all twenty pairs are shown whatever the count says
  ShowRecord(h.con, r);
  EXPECT_EQ(h.Row(5), RowWith({{7, " (1)    Key Name: " + std::string(30, 'K')},
                               {55, " (2) Date: DDDDDDDD"}}));
  EXPECT_EQ(h.Row(6), RowWith({{7, " (3)   Last Name: " + std::string(15, 'L')},
                               {40, " (4) First Name: " + std::string(10, 'F')}}));
  EXPECT_EQ(h.Row(7),
            RowWith({{7, " (5) Card Number: 32767"}, {40, " (6) Total Scores to date: 2"}}));
  EXPECT_EQ(h.Row(9), PairRow(1, "-32768", " 70", " 91", " 70"));
  EXPECT_EQ(h.Row(18), PairRow(10, " 90", " 70", " 100", " 32767"));
  EXPECT_EQ(h.Row(19), RowWith({{7, "Current Handicap is:-3"}}));
}

TEST(ShowRecord, ClearsNothingIgnoresTheMarkAndRepeatsIdentically) {
  Harness h;
  for (int row = 1; row <= 24; ++row) {
    Locate(h.con, row, 1);
    // With no blank cell left, each cell ShowRecord writes differs from its surroundings unless it
    // writes a '#'.
    PrintText(h.con, std::string(80, '#'), Ending::Continue);
  }
  GolferRecord r = MakeGolfer("A", "B", "C", {{90, 70}}, 5, 19, "1");
  ShowRecord(h.con, r);
  std::vector<std::string> first;
  for (int row = 1; row <= 24; ++row) first.push_back(h.Row(row));
  const std::string hashes(80, '#');
  // The vector counts from 0, so first[3] is row 4 and first[19] is row 20, the rows just above
  // and below the record.
  EXPECT_EQ(first[3], hashes);
  EXPECT_EQ(first[19], hashes);
  // A one-character key is followed by 29 blanks; cells past each item's end keep their text.
  EXPECT_EQ(first[4], std::string(6, '#') + " (1)    Key Name: A" + std::string(29, ' ') +
                          " (2) Date: 1       " + std::string(7, '#'));
  // A number also writes one blank after itself: the card item covers columns 7 to 26, and 13
  // hashes remain before column 40.
  EXPECT_EQ(first[6], std::string(6, '#') + " (5) Card Number: 5 " + std::string(13, '#') +
                          " (6) Total Scores to date: 1 " + std::string(12, '#'));
  EXPECT_EQ(first[18], std::string(6, '#') + "Current Handicap is: 19 " + std::string(50, '#'));

  r.Mark.Set("*");
  ShowRecord(h.con, r);
  ShowRecord(h.con, r);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(h.Row(row), first[row - 1]) << row;
}
