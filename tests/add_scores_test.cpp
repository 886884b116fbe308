/*
 * Drives AddScores with scripted keys and checks the screen it leaves, the record in the buffer
 * and whether it returned. Golfer builds a record of known pairs, ShowAsChangeDoes draws it, and
 * Score queues one pair of entries; AddScores then works on h.buffer inside Harness::Run. Keys
 * must be queued before Run, because the run stops where the script ends, and that is how a test
 * freezes the dialogue at the rows it wants to see. Separate stopping points use separate
 * harnesses, so no state passes between runs.
 */
#include "golfers/add_scores.h"

#include <gtest/gtest.h>

#include "console/standard_screen.h"
#include "golfers/show_record.h"
#include "tests/test_support.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

const Pairs kThree = {{90, 70}, {88, 70}, {92, 71}};  // differentials 20, 18, 21

// A golfer as the change operation leaves it on the screen before answer 7.
GolferRecord Golfer(const Pairs& pairs) {
  // The handicap of 55 matches none of the results expected below (19, 10 and 17), so a handicap
  // that was not worked out again shows up in a comparison.
  GolferRecord r = MakeGolfer("SMITH", "Smith", "John", pairs, 7, 55, "12-01-26");
  // Adding a score must leave Reserved and the mark alone; distinctive values here let a
  // whole-record comparison catch a stray write.
  r.Reserved.fill(0x5A);
  r.Mark.Set("*");
  return r;
}

// AddScores does not depend on this picture: some tests leave it out and still get their prompts
// and results.
void ShowAsChangeDoes(Harness& h) {
  ClearScreen(h.con);
  DrawFrame(h.con);
  ShowRecord(h.con, h.buffer);
}

// Types a score and its course rating, each with Enter.
void Score(Harness& h, int score, int rating) {
  h.keys.Line(std::to_string(score));
  h.keys.Line(std::to_string(rating));
}

// In cp437 one byte is one column, so column n is index n - 1; box characters in UTF-8 take
// several bytes and would throw substr off.
std::string Cp(const std::string& utf8_row) { return Utf8ToCp437(utf8_row); }

// A row of the frame's work area, cp437: sides at 5 and 76 and the texts.
std::string FrameRow(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row = Cp(RowWith(items));
  // Set after the conversion, when index 4 is column 5 and index 75 is column 76.
  row[4] = row[75] = '\xB3';
  return row;
}

}  // namespace

TEST(AddScores, EntryRowsThenThePictureTwoRowsHigherAfterTheScroll) {
  Harness h;
  h.buffer = Golfer(kThree);
  ShowAsChangeDoes(h);
  // Copied before the run, because the scroll moves these rows and they are compared at their new
  // places further down.
  const std::string row3 = h.con.screen.RowBytes(3), row19 = h.con.screen.RowBytes(19),
                    row20 = h.con.screen.RowBytes(20);
  h.keys.Line("95");
  // Run gives false when the keys run out while AddScores still waits for one, and true when
  // AddScores returns by itself.
  EXPECT_FALSE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
  EXPECT_EQ(h.Row(21), RowWith({}));
  EXPECT_EQ(h.Row(22), RowWith({{7, "New Score:95"}}));
  EXPECT_EQ(h.Row(23), RowWith({{7, "New Course Rating:"}}));
  // The prompt starts in column 7 and is 18 characters long, so the cursor waits right behind it,
  // in column 25.
  EXPECT_EQ(h.con.screen.column, 25);

  Harness s;  // the same dialogue run up to "Press any key to Continue"
  s.buffer = Golfer(kThree);
  ShowAsChangeDoes(s);
  Score(s, 95, 72);
  EXPECT_FALSE(s.Run([&] { AddScores(s.con, s.buffer, s.lists); }));
  // Two rows up: 3 is now 1, 19 is 17, 20 is 18, and the entry rows 22 and 23 are 20 and 21.
  EXPECT_EQ(s.con.screen.RowBytes(1), row3);
  EXPECT_EQ(s.con.screen.RowBytes(17), row19);
  EXPECT_EQ(s.con.screen.RowBytes(18), row20);
  EXPECT_EQ(s.Row(19), RowWith({}));
  EXPECT_EQ(s.Row(20), RowWith({{7, "New Score:95"}}));
  EXPECT_EQ(s.Row(21), RowWith({{7, "New Course Rating:72"}}));
  // Differentials 23, 20, 18, 21: sum 82, average 20.5 to the even 20, handicap 19.2 to 19.
  EXPECT_EQ(s.Row(22), RowWith({{1, " 0  82"}, {15, " 20"}, {29, " 4"}, {43, " 19"}}));
  EXPECT_EQ(s.Row(23), RowWith({{5, "Press any key to Continue"}}));
  EXPECT_EQ(s.Row(24), RowWith({}));
}

TEST(AddScores, AfterEachScoreTheRecordIsDrawnAfreshWithTheQuestion) {
  Harness h;
  h.buffer = Golfer(kThree);
  ShowAsChangeDoes(h);
  Score(h, 95, 72);
  h.keys.Key(keys::kEnter);  // "Press any key to Continue"
  EXPECT_FALSE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
  // Index 20 for 40 bytes is columns 21 to 60, where a title would stand.
  EXPECT_EQ(Cp(h.Row(2)).substr(20, 40), std::string(40, ' '));  // the frame, no title
  EXPECT_EQ(h.con.screen.RowBytes(7),
            FrameRow({{7, " (5) Card Number: 7"}, {40, " (6) Total Scores to date: 4"}}));
  // The new pair is number 1 and the old first pair, 90 at 70, has become number 2.
  EXPECT_EQ(h.con.screen.RowBytes(9), FrameRow({{7, "Score  1: 95"},
                                                {22, "Course Rating: 72"},
                                                {43, "Score 11: 0"},
                                                {58, "Course Rating: 0"}}));
  EXPECT_EQ(h.con.screen.RowBytes(10), FrameRow({{7, "Score  2: 90"},
                                                 {22, "Course Rating: 70"},
                                                 {43, "Score 12: 0"},
                                                 {58, "Course Rating: 0"}}));
  EXPECT_EQ(h.con.screen.RowBytes(19), FrameRow({{7, "Current Handicap is: 19"}}));
  EXPECT_EQ(h.Row(21), RowWith({{7, "Enter another Score ? (Y/N)"}}));
  EXPECT_EQ(h.Row(22), RowWith({}));
  EXPECT_EQ(h.Row(23), RowWith({}));
}

TEST(AddScores, ShiftsThePairsCapsAtTwentyAndWorksOutTheHandicapEachTime) {
  Pairs twenty(19, {80, 70});  // differential 10 each
  twenty.push_back({60, 70});  // pair 20, differential -10: it must drop out
  struct Case {
    const char* name;
    Pairs held;
    // Written over the count that goes with the held pairs. A damaged count is brought into 0 to
    // 20 before the new pair is counted: -5 with one score added gives 1, and 99 gives 20.
    int total_in_record;
    std::vector<std::pair<int, int>> added;
    Pairs expected;
    int total, handicap;
  } cases[] = {
      {"three held", kThree, 3, {{95, 72}}, {{95, 72}, {90, 70}, {88, 70}, {92, 71}}, 4, 19},
      {"twenty held", twenty, 20, {{100, 70}}, {}, 20, 10},
      {"three added in one call",
       kThree,
       3,
       {{95, 72}, {81, 70}, {85, 70}},
       {{85, 70}, {81, 70}, {95, 72}, {90, 70}, {88, 70}, {92, 71}},
       6,
       17},
      {"damaged count below", {}, -5, {{80, 70}}, {{80, 70}}, 1, 10},
      {"damaged count above", twenty, 99, {{100, 70}}, {}, 20, 10},
  };
  // In the case of three added, the last pair typed ends up first. The differentials are then 15,
  // 11, 23, 20, 18 and 21: sum 108, average 18, handicap 17.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected.empty()) {  // twenty held: the new pair first, pairs 1 to 19 after it
      c.expected = {{100, 70}};
      c.expected.insert(c.expected.end(), twenty.begin(), twenty.end() - 1);
    }
    Harness h;
    h.buffer = Golfer(c.held);
    h.buffer.TotalScores = static_cast<int16_t>(c.total_in_record);
    for (size_t i = 0; i < c.added.size(); ++i) {
      Score(h, c.added[i].first, c.added[i].second);
      h.keys.Key(keys::kEnter);
      // "Y" leads to the next pair and "N" after the last one makes AddScores return, which the
      // ASSERT_TRUE below relies on.
      h.keys.Type(i + 1 < c.added.size() ? "Y" : "N");
    }
    ASSERT_TRUE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
    GolferRecord expected = Golfer(c.expected);
    expected.TotalScores = static_cast<int16_t>(c.total);
    expected.Handicap = static_cast<int16_t>(c.handicap);
    EXPECT_EQ(h.buffer, expected);
  }
}

TEST(AddScores, OnlyNOrEscAtTheQuestionEndsRefusedEntriesAreAskedAgain) {
  for (const std::string& answer : {std::string("n"), std::string("N"), keys::kEsc}) {
    Harness h;
    h.buffer = Golfer(kThree);
    Score(h, 95, 72);
    h.keys.Key(keys::kEnter);
    h.keys.Key(answer);
    EXPECT_TRUE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); })) << answer;
  }
  for (const std::string& answer :
       {std::string("Y"), std::string("y"), std::string(" "), keys::kEnter, std::string("Q")}) {
    Harness h;
    h.buffer = Golfer(kThree);
    Score(h, 95, 72);
    h.keys.Key(keys::kEnter);
    h.keys.Key(answer);
    EXPECT_FALSE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); })) << answer;
    // An empty score prompt shows that the answer led to another round and not to a return.
    EXPECT_EQ(h.Row(22), RowWith({{7, "New Score:"}})) << answer;
  }

  Harness h;
  h.buffer = Golfer(kThree);
  h.keys.Line("9x");     // not a number
  h.keys.Line("9,5");    // two items
  h.keys.Line("40000");  // out of range
  // Without the wipe, 77 and the following 95 would be read together as 7795, which fits 16 bits
  // and would be stored.
  h.keys.Type("77");
  h.keys.Key(keys::kEsc);  // wipes the line typed so far, does not leave
  h.keys.Line("95");
  // A refused rating is asked again by itself; the 95 already accepted is kept and is not typed a
  // second time.
  h.keys.Line("seventy");
  h.keys.Line("72");
  h.keys.Key(keys::kEnter);
  h.keys.Type("N");
  ASSERT_TRUE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
  EXPECT_EQ(h.buffer.Score[1], 95);
  EXPECT_EQ(h.buffer.CourseRating[1], 72);
  EXPECT_EQ(h.buffer.TotalScores, 4);
}

// A pair whose difference a record cannot hold is refused with a message and the pair is
// asked again; the session goes on and the pair then typed counts.
TEST(AddScores, APairWhoseDifferenceLeavesSixteenBitsIsAskedAgain) {
  // Both numbers of a pair fit 16 bits, but the difference is one step outside: 32768, -32769,
  // -32769 and 32768.
  const std::pair<int, int> refused[] = {{32767, -1}, {-32768, 1}, {-2, 32767}, {0, -32768}};
  for (const auto& [score, rating] : refused) {
    SCOPED_TRACE(std::to_string(score) + " at " + std::to_string(rating));
    // Three runs of the same refusal stop at different points: on the message, at the prompt after
    // it, and after a good pair and "N".
    Harness h;
    h.buffer = Golfer(kThree);
    ShowAsChangeDoes(h);
    Score(h, score, rating);
    EXPECT_FALSE(h.Run([&] { AddScores(h.con, h.buffer, h.lists); }));
    EXPECT_EQ(h.Row(22),
              RowWith({{11, " Score minus Course Rating must be between -32768 and 32767 "}}));
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
    EXPECT_EQ(h.display.bells, 1);

    Harness again;
    again.buffer = Golfer(kThree);
    ShowAsChangeDoes(again);
    Score(again, score, rating);
    again.keys.Key(keys::kEnter);  // dismisses the message
    EXPECT_FALSE(again.Run([&] { AddScores(again.con, again.buffer, again.lists); }));
    EXPECT_EQ(again.Row(21), RowWith({}));
    EXPECT_EQ(again.Row(22), RowWith({{7, "New Score:"}}));
    EXPECT_EQ(again.Row(23), RowWith({}));

    Harness done;
    done.buffer = Golfer(kThree);
    Score(done, score, rating);
    done.keys.Key(keys::kEnter);
    Score(done, 95, 72);
    done.keys.Key(keys::kEnter);
    done.keys.Type("N");
    ASSERT_TRUE(done.Run([&] { AddScores(done.con, done.buffer, done.lists); }));
    // One pair more than kThree, so the refused pair has left no trace in the pairs or the count.
    GolferRecord expected = Golfer({{95, 72}, {90, 70}, {88, 70}, {92, 71}});
    expected.Handicap = 19;
    EXPECT_EQ(done.buffer, expected);
  }
}
