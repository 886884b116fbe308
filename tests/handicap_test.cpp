/*
 * Checks the handicap calculation together with the line it prints on the screen. A table of fixed
 * cases covers rounding, the choice of the lowest ten and values beyond 16 bits, with the expected
 * columns written out by hand. Random lists are then compared with the plain model, whose numbers
 * are printed on a second screen to get the expected row. In both tests the cursor must be placed
 * on row 12 before the calculation runs, since the line appears where the cursor stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "golfers/handicap.h"
#include "tests/handicap_model.h"
#include "tests/test_support.h"

namespace {

// n is separate from the number of pairs, so a case can hold more scores than it asks to have
// used.
struct HandicapCase {
  const char* name;
  std::vector<std::pair<int, int>> pairs;  // score, course rating from position 1
  int n;
  int handicap;
  int used;
  // The calculation line's numbers as written: sum, average, count, handicap fields.
  std::string sum, average, count, shown;
};

// A fixed rating of 70 makes score minus rating equal d: -5 becomes the pair 65, 70.
std::vector<std::pair<int, int>> Differentials(std::initializer_list<int> ds) {
  std::vector<std::pair<int, int>> pairs;
  for (int d : ds) pairs.push_back({70 + d, 70});
  return pairs;
}

HandicapResult Calculate(Harness& h, const std::vector<std::pair<int, int>>& pairs, int n) {
  WorkLists lists;
  for (size_t i = 0; i < pairs.size(); ++i) {
    lists.Scores[i + 1] = static_cast<int16_t>(pairs[i].first);
    lists.CourseRatings[i + 1] = static_cast<int16_t>(pairs[i].second);
  }
  Locate(h.con, 12, 1);
  return ComputeHandicap(h.con, lists.Scores, lists.CourseRatings, n);
}

}  // namespace

TEST(ComputeHandicap, TableOfCasesWithTheirCalculationLines) {
  std::vector<std::pair<int, int>> twenty_and_one(20, {95, 70});  // differentials 25
  // If position 21 counted, the sum would be 9 * 25 - 50 = 175 instead of 250.
  twenty_and_one.push_back({20, 70});                              // position 21: -50, unused
  std::vector<std::pair<int, int>> reversed = WorkedExample();
  std::reverse(reversed.begin(), reversed.end());
  std::vector<std::pair<int, int>> rotated = WorkedExample();
  std::rotate(rotated.begin(), rotated.begin() + 5, rotated.end());

  // Rounding happens twice, first on the average, then on 96 hundredths of it: 145 over ten is
  // 14.5, goes to the even 14, and 13.44 gives 13. Reordering the worked example must change
  // nothing.
  const std::vector<HandicapCase> cases = {
      {"worked example", WorkedExample(), 12, 20, 12, "207", "21", "10", "20"},
      {"worked example reversed", reversed, 12, 20, 12, "207", "21", "10", "20"},
      {"worked example rotated", rotated, 12, 20, 12, "207", "21", "10", "20"},
      {"one score 80 on 70", {{80, 70}}, 1, 10, 1, "10", "10", "1", "10"},
      {"4.5 goes to the even 4", Differentials({5, 4}), 2, 4, 2, "9", "4", "2", "4"},
      {"12.5 goes to 12", Differentials({12, 13}), 2, 12, 2, "25", "12", "2", "12"},
      {"-1.5 goes to -2", Differentials({-2, -1}), 2, -2, 2, "-3", "-2", "2", "-2"},
      {"-4.5 goes to -4", Differentials({-5, -4}), 2, -4, 2, "-9", "-4", "2", "-4"},
      {"exactly ten", Differentials({19, 10, 18, 11, 17, 12, 16, 13, 15, 14}), 10, 13, 10,
       "145", "14", "10", "13"},
      {"eleven: the highest has no influence",
       Differentials({19, 10, 18, 11, 17, 100, 12, 16, 13, 15, 14}), 11, 13, 11, "145", "14",
       "10", "13"},
      {"eleven: only the ten lowest", Differentials({19, 10, 18, 11, 17, 0, 12, 16, 13, 15, 14}),
       11, 12, 11, "126", "13", "10", "12"},
      {"N = 21 uses positions 1 to 20", twenty_and_one, 21, 24, 20, "250", "25", "10", "24"},
      {"N below the scores held", Differentials({1, 2, 3, -30}), 3, 2, 3, "6", "2", "3", "2"},
      // Beyond 16 bits the working is carried on wide: nothing ends the program.
      {"a sum beyond 16 bits", std::vector<std::pair<int, int>>(10, {3300, -1}), 10, 3169, 10,
       "33010", "3301", "10", "3169"},
      {"a stored differential beyond 16 bits", {{32767, -1}}, 1, 31457, 1, "32768", "32768",
       "1", "31457"},
      {"the largest stored differentials: the handicap held at 32767",
       std::vector<std::pair<int, int>>(20, {32767, -32768}), 20, 32767, 20, "655350", "65535",
       "10", "32767"},
      {"the smallest stored differentials: the handicap held at -32768",
       std::vector<std::pair<int, int>>(20, {-32768, 32767}), 20, -32768, 20, "-655350",
       "-65535", "10", "-32768"},
  };
  for (const HandicapCase& c : cases) {
    // A new harness for each case keeps the row free of the previous case's text.
    Harness h;
    const HandicapResult r = Calculate(h, c.pairs, c.n);
    EXPECT_EQ(r.handicap, c.handicap) << c.name;
    EXPECT_EQ(r.used, c.used) << c.name;
    // Each number is a NumberField: sign position, digits, blank; negatives carry the minus.
    auto field = [](const std::string& v) { return v[0] == '-' ? v : " " + v; };
    // The leading zero fills columns 1 to 3 and the sum follows directly at 4; the other numbers
    // start at the 14-column zones 15, 29 and 43.
    EXPECT_EQ(h.Row(12), RowWith({{1, " 0 "},
                                  {4, field(c.sum)},
                                  {15, field(c.average)},
                                  {29, field(c.count)},
                                  {43, field(c.shown)}}))
        << c.name;
    // The line ends with a line break, so the cursor must stand at the start of the next row.
    EXPECT_EQ(h.con.screen.row, 13) << c.name;
    EXPECT_EQ(h.con.screen.column, 1) << c.name;
  }
}

// The handicap shown and stored is the rule's on any lists, also where the differentials and
// their sum leave 16 bits, and the calculation line shows the rule's working.
TEST(ComputeHandicap, AgreesWithThePlainRuleOnRandomScoreLists) {
  std::mt19937 random(4242);
  Harness h;
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(random() % 21);
    const auto pairs = RandomPairs(random, n, round % 10 == 0);
    // One harness serves all rounds, so without clearing, digits of a longer earlier line could
    // stay in row 12.
    ClearScreen(h.con);
    const HandicapResult shown = Calculate(h, pairs, n);
    const ModelHandicap model = ModelHandicapOf(pairs, n);
    // Stops at the first mismatch, so one fault does not produce thousands of messages; the round
    // number and fixed seed identify the lists.
    ASSERT_EQ(shown.handicap, model.handicap) << "round " << round;
    ASSERT_EQ(shown.used, model.used) << "round " << round;
    Screen expected;
    expected.Locate(12, 1);
    // The expected row goes through the same number and zone printing as a screen line, so this
    // test checks the values, while the table above fixes the columns.
    expected.Print(NumberField(0), Ending::Continue);
    expected.Print(NumberField(static_cast<int>(model.sum)), Ending::NextZone);
    expected.Print(NumberField(static_cast<int>(model.average)), Ending::NextZone);
    expected.Print(NumberField(static_cast<int>(model.count)), Ending::NextZone);
    expected.Print(NumberField(static_cast<int>(model.handicap)), Ending::NewLine);
    ASSERT_EQ(h.Row(12), expected.RowText(12)) << "round " << round;
  }
}
