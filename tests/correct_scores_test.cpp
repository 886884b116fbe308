/*
 * Plays typed answers into CorrectScores and checks its scrolling dialogue, the edit buffer, the
 * journal and the file's bytes. A pass asks for a score number, the corrected score and a
 * confirmation, then for a course-rating number, the corrected rating and two confirmations, and
 * ends at the choice to save, drop or go round again. Confirmed values gather in the buffer over
 * the passes until S writes them. Answers are matched to questions by order alone, so one too many
 * or too few shifts the meaning of the rest.
 */
#include "golfers/correct_scores.h"

#include <gtest/gtest.h>

#include "tests/golf_dat_diff.h"
#include "tests/test_support.h"

namespace {

// ADAMS (record 2 of the file) holds ten scores 81 to 90 on courses rated 71 to 80; the
// count and handicap stay as they are whatever is corrected.
std::vector<GolferRecord> Golfers() {
  // Score k is 80 + k and rating k is 70 + k, so a value in the wrong slot shows. Score 3 is 83
  // and course rating 5 is 75, the figures that stay when a correction is not confirmed.
  std::vector<std::pair<int, int>> pairs;
  for (int k = 1; k <= 10; ++k) pairs.push_back({80 + k, 70 + k});
  GolferRecord adams = MakeGolfer("ADAMS", "Adams", "Al", pairs, 12, 10, "01-01-26");
  adams.Reserved.fill(0x22);
  return {MakeGolfer("CARTER", "Carter", "Cy", {{80, 70}}, 3, 10), adams,
          MakeGolfer("BAKER", "Baker", "Bo", {{85, 70}}, 2, 15)};
}
const GolferRecord kAdams = Golfers()[1];

bool RunCorrect(Harness& h) {
  return h.Run([&] { CorrectScores(h.con, h.store, h.buffer, h.lists); });
}

// Opens the golfers, picks ADAMS and starts a pass ("any other key" at the choice).
void StartPass(Harness& h) {
  h.OpenWith(Golfers());
  h.keys.Key(keys::kEnter);
  h.keys.Line("adams");
  h.keys.Type("X");
}

// An empty answer is Enter alone: it passes over a number question but says yes to a confirmation.
void Lines(Harness& h, std::initializer_list<std::string_view> answers) {
  for (std::string_view a : answers) h.keys.Line(a);
}

void SaveAndLeave(Harness& h) {
  h.keys.Type("S");
  h.keys.Key(keys::kEsc);
}

// In cp437 one byte is one column, so column c is at offset c - 1. UTF-8 text could not be cut
// this way once it holds frame characters.
std::string Bytes(const Harness& h, int row) { return h.con.screen.RowBytes(row); }

// A row of the frame's work area (cp437): sides at 5 and 76 and the texts.
std::string FrameRow(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row = Utf8ToCp437(RowWith(items));
  row[4] = row[75] = '\xB3';
  return row;
}

std::string ChoiceRow(int row) {
  static const char* const kTexts[] = {"Press <S> to save this record as shown.",
                                       "Press <Esc> to quit without saving changes.",
                                       "Press any other key to make correction (s) "};
  return RowWith({{7, kTexts[row - 21]}});
}

}  // namespace

TEST(CorrectScores, StartScreenAndTheChoiceScreenWithoutATitle) {
  Harness h;
  h.OpenWith(Golfers());
  EXPECT_FALSE(RunCorrect(h));
  EXPECT_EQ(h.Row(2), RowWith({{8, " 12-23-26 "},
                               {21, "   C O R R E C T   S C O R E  D A T A   "},
                               {64, " 09:05:07 "}}));
  EXPECT_EQ(h.Row(4), RowWith({{25, "Press <Enter> to correct records"}}));
  EXPECT_EQ(h.Row(5), RowWith({{24, "Press <Esc> to return to Main Menu"}}));

  Harness c;
  c.OpenWith(Golfers());
  c.keys.Key(keys::kEnter);
  c.keys.Line("adams");
  EXPECT_FALSE(RunCorrect(c));
  EXPECT_EQ(Bytes(c, 2).substr(20, 40), std::string(40, ' '));  // DrawFrame blanked the title
  EXPECT_EQ(Bytes(c, 5), FrameRow({{7, " (1)    Key Name: ADAMS"}, {55, " (2) Date: 01-01-26"}}));
  EXPECT_EQ(Bytes(c, 4), FrameRow({}));  // the lookup line is gone
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(c.Row(row), ChoiceRow(row)) << row;
}

TEST(CorrectScores, TheDialogueScrollsLineByLine) {
  Harness h;
  StartPass(h);
  EXPECT_FALSE(RunCorrect(h));
  EXPECT_EQ(Bytes(h, 19).substr(4, 1), "\xC0");  // the frame's bottom line, one row up
  EXPECT_EQ(h.Row(20), RowWith({}));
  EXPECT_EQ(h.Row(21),
            RowWith({{1, "To exit score correction routine, enter ESCAPE at any prompt"}}));
  EXPECT_EQ(h.Row(22), RowWith({{1, " At prompt, enter number of score to be corrected"}}));
  EXPECT_EQ(h.Row(23), RowWith({{1, " If no correction of score, enter Carriage Return"}}));
  // The current question stands on row 24 while earlier lines move up, so the tests look for it
  // there.
  EXPECT_EQ(h.Row(24), RowWith({{1, "Enter number of score to be corrected: ? "}}));

  Harness d;
  StartPass(d);
  // No refuses 99 and yes accepts 98; 2.5 means course rating 2; n is not the word No, so 75
  // passes its first confirmation and the run stops at the second.
  Lines(d, {"3", "99", "No", "98", "yes", "2.5", "75", "n"});
  EXPECT_FALSE(RunCorrect(d));
  const char* const transcript[] = {
      "To exit score correction routine, enter ESCAPE at any prompt ",
      " At prompt, enter number of score to be corrected ",
      " If no correction of score, enter Carriage Return ",
      "Enter number of score to be corrected: ? 3",
      "",
      "Corrected Score is:? 99",
      "Is this correct? 99 ",
      "Enter Yes or No ? No",
      "",
      "Corrected Score is:? 98",
      "Is this correct? 98 ",
      "Enter Yes or No ? yes",
      "",
      "At prompt, enter number of course rating to be corrected ",
      "",
      "If no correction of course rating, enter Carriage Return ",
      "",
      "Enter number of the course rating to be corrected:? 2.5",
      "Corrected Course Rating is:? 75",
      "Is this correct? 75 ",
      "Enter Yes or No ? n",
      "Is this the correct new course rating? 75 ",
      "Enter Yes or No ? ",
  };
  EXPECT_EQ(d.Row(1), RowWith({}));  // the second empty line before the first text
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(d.Row(row), RowWith({{1, transcript[row - 2]}})) << row;
  }

  Harness e;  // the last answer ends the pass: the choice screen with the corrections
  StartPass(e);
  Lines(e, {"3", "99", "No", "98", "yes", "2.5", "75", "n", "Yes"});
  EXPECT_FALSE(RunCorrect(e));
  // Score k is on row 8 + k with score k + 10 beside it, so score 2 is on row 10 next to score 12.
  // Its rating has gone from 72 to 75, and slots past the tenth show 0.
  EXPECT_EQ(Bytes(e, 10), FrameRow({{7, "Score  2: 82"},
                                    {22, "Course Rating: 75"},
                                    {43, "Score 12: 0"},
                                    {58, "Course Rating: 0"}}));
  EXPECT_EQ(Bytes(e, 11), FrameRow({{7, "Score  3: 98"},
                                    {22, "Course Rating: 73"},
                                    {43, "Score 13: 0"},
                                    {58, "Course Rating: 0"}}));
  EXPECT_EQ(Bytes(e, 19), FrameRow({{7, "Current Handicap is: 10"}}));
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(e.Row(row), ChoiceRow(row)) << row;
  EXPECT_EQ(e.Row(1), RowWith({{20, "╔════════════════════════════════════════╗"}}));
  EXPECT_EQ(e.Row(24), RowWith({}));
}

TEST(CorrectScores, TheScoreNumberIsTheLeadingNumberRoundedHalfToEven) {
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 20.5 gives 20 and so is
  // still in range. Text after the leading number is ignored, which makes 7th a 7.
  const std::pair<const char*, int> cases[] = {{"3.5", 4},  {"2.5", 2},   {"7th", 7},
                                               {"+4", 4},   {"19.5", 20}, {"20.5", 20},
                                               {"2.51", 3}, {" 15 ", 15}, {"1.4999", 1}};
  for (const auto& [answer, k] : cases) {
    Harness h;
    StartPass(h);
    Lines(h, {answer, "50", ""});  // an empty yes-or-no answer means yes
    Lines(h, {""});                // no course rating in this pass
    SaveAndLeave(h);
    ASSERT_TRUE(RunCorrect(h)) << answer;
    GolferRecord expected = kAdams;
    expected.Score[k] = 50;  // score 15 too, though the golfer holds only ten
    ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), h.DataBytes(), 2, expected);
  }
}

TEST(CorrectScores, NumbersOutsideOneToTwentyGetTheRangeMessageAndTheSameQuestion) {
  // The range is tested after rounding: 0.4 and .5 become 0, and 20.51 becomes 21. 99999999 gets
  // this message as well, not the Overflow that a corrected score of 40000 gets.
  for (const char* answer : {"0", "21", "abc", "-1", "0.4", ".5", "20.51", "99999999"}) {
    SCOPED_TRACE(answer);
    Harness h;
    StartPass(h);
    Lines(h, {answer});
    EXPECT_FALSE(RunCorrect(h));
    // Written over the dialogue's lines, which stay around it.
    EXPECT_EQ(Bytes(h, 22).substr(19, 42), " You must enter a number between 1 and 20 ");
    EXPECT_EQ(Bytes(h, 23).substr(19, 42), "        Press any key to continue         ");
    EXPECT_EQ(h.display.bells, 1);

    Harness again;
    StartPass(again);
    Lines(again, {answer});
    again.keys.Key(keys::kEnter);
    EXPECT_FALSE(RunCorrect(again));
    EXPECT_EQ(again.Row(24), RowWith({{1, "Enter number of score to be corrected: ? "}}));

    Harness rating;  // the course-rating number is held to the same range
    StartPass(rating);
    // The empty answer passes over the score. Once the message is dismissed the course-rating
    // number is asked again; then 4 and 66 are taken and two empty answers confirm the 66.
    Lines(rating, {"", answer});
    rating.keys.Key(keys::kEnter);
    Lines(rating, {"4", "66", "", ""});
    SaveAndLeave(rating);
    ASSERT_TRUE(RunCorrect(rating));
    GolferRecord expected = kAdams;
    expected.CourseRating[4] = 66;
    ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), rating.DataBytes(), 2, expected);
  }
}

// Blanks around No are ignored but its capitals count, so no, N and NO are taken as yes. A refusal
// asks for the value again, and a rating then needs both confirmations afresh.
TEST(CorrectScores, OnlyNoExactlyRefusesAValueARatingIsConfirmedTwice) {
  // A list of answers runs to the end of the pass. Its closing empty answer skips the course
  // rating in the score cases and is the second confirmation in the rating cases.
  struct Case {
    std::vector<std::string_view> answers;
    int score3, rating5;
  } cases[] = {
      {{"3", "60", "no", ""}, 60, 75},
      {{"3", "60", "N", ""}, 60, 75},
      {{"3", "60", "NO", ""}, 60, 75},
      {{"3", "60", "Yes", ""}, 60, 75},
      {{"3", "60", "No", "61", "", ""}, 61, 75},
      {{"3", "60", " No ", "61", "", ""}, 61, 75},
      {{"", "5", "66", "No", "67", "", ""}, 83, 67},      // refused at the first confirmation
      {{"", "5", "66", "", "No", "68", "", ""}, 83, 68},  // refused at the second
  };
  for (const Case& c : cases) {
    Harness h;
    StartPass(h);
    for (std::string_view a : c.answers) h.keys.Line(a);
    SaveAndLeave(h);
    ASSERT_TRUE(RunCorrect(h));
    GolferRecord expected = kAdams;
    expected.Score[3] = static_cast<int16_t>(c.score3);
    expected.CourseRating[5] = static_cast<int16_t>(c.rating5);
    ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), h.DataBytes(), 2, expected);
  }
}

TEST(CorrectScores, RefusedEntriesAreAskedAgain) {
  Harness h;
  StartPass(h);
  // The comma makes 1,2 fail as a score number. For score 3, abc, 9,5 and 40000 are refused and -7
  // is taken, negative though it is; the last two answers confirm it and skip the course rating.
  Lines(h, {"1,2", "3", "abc", "9,5", "40000", "-7", "", ""});
  SaveAndLeave(h);
  ASSERT_TRUE(RunCorrect(h));
  GolferRecord expected = kAdams;
  expected.Score[3] = -7;
  ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), h.DataBytes(), 2, expected);

  Harness screen;
  StartPass(screen);
  Lines(screen, {"3", "40000"});
  EXPECT_FALSE(RunCorrect(screen));
  EXPECT_EQ(screen.Row(21), RowWith({{1, "Corrected Score is:? 40000"}}));
  // 40000 is above 32767, the most a 16-bit score holds, so Overflow is printed before Redo from
  // start and the same question follows.
  EXPECT_EQ(screen.Row(22), RowWith({{1, "Overflow"}}));
  EXPECT_EQ(screen.Row(23), RowWith({{1, "Redo from start"}}));
  EXPECT_EQ(screen.Row(24), RowWith({{1, "Corrected Score is:? "}}));
}

TEST(CorrectScores, EnterAloneEndsThePassEscDropsSWritesTwoPassesInOneSave) {
  {
    Harness h;  // nothing to correct: the choice again, the record unchanged
    StartPass(h);
    Lines(h, {"", ""});
    EXPECT_FALSE(RunCorrect(h));
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(h.Row(row), ChoiceRow(row)) << row;
    EXPECT_EQ(h.buffer, kAdams);
  }
  GolferRecord expected = kAdams;
  expected.Score[1] = 70;
  expected.CourseRating[2] = 69;
  for (const bool save : {false, true}) {
    Harness h;
    StartPass(h);
    Lines(h, {"1", "70", "", ""});  // pass one: score 1
    h.keys.Type("X");
    Lines(h, {"", "2", "69", "", ""});  // pass two: course rating 2
    if (save) {
      SaveAndLeave(h);
    } else {
      // The first Esc drops both passes at the choice and the second leaves the start screen, so
      // the run returns true with or without a save.
      h.keys.Key(keys::kEsc);
      h.keys.Key(keys::kEsc);
    }
    ASSERT_TRUE(RunCorrect(h));
    if (save) {
      ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), h.DataBytes(), 2, expected);
    } else {
      ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), h.DataBytes(), 0);
    }
  }
}

TEST(CorrectScores, EscapeEndsThePassKeepingWhatWasConfirmed) {
  // Each answer is typed with Enter; one holding the Esc key is typed as it stands.
  auto type = [](Harness& h, const std::vector<std::string>& answers) {
    for (const std::string& a : answers) {
      // The Esc key ends the entry by itself. An Enter typed after it would be read at the choice
      // as any other key and start another pass.
      if (a.find('\x1b') != std::string::npos) {
        h.keys.Type(a);
      } else {
        h.keys.Line(a);
      }
    }
  };
  // score3 and rating5 are what S must write after the pass is broken off. The word is known in
  // capitals or small letters and with blanks around it. At the second confirmation 66 has had one
  // yes of the two it needs, so rating 5 stays 75.
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    int score3, rating5;
  } cases[] = {
      {"at the score number", {"escape"}, 83, 75},
      {"at the corrected score", {"3", "EsCaPe"}, 83, 75},
      {"at the score's confirmation", {"3", "60", "ESCAPE"}, 83, 75},
      {"at the course-rating number", {"3", "60", "", "Escape"}, 60, 75},
      {"at the corrected rating", {"3", "60", "", "5", " escape "}, 60, 75},
      {"at the second confirmation", {"3", "60", "", "5", "66", "", "ESCAPE"}, 60, 75},
      {"Esc key in the corrected score", {"3", "6\x1b"}, 83, 75},
      {"Esc key in the score's confirmation", {"3", "60", "Y\x1b"}, 83, 75},
      {"Esc key in the rating number", {"3", "60", "", "\x1b"}, 60, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    StartPass(h);
    type(h, c.answers);
    EXPECT_FALSE(RunCorrect(h));
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(h.Row(row), ChoiceRow(row)) << row;

    Harness full;  // the same keys run on to S
    StartPass(full);
    type(full, c.answers);
    SaveAndLeave(full);
    ASSERT_TRUE(RunCorrect(full));
    GolferRecord expected = kAdams;
    expected.Score[3] = static_cast<int16_t>(c.score3);
    expected.CourseRating[5] = static_cast<int16_t>(c.rating5);
    ExpectOnlyRecordChanged(GolfDatBytes(Golfers()), full.DataBytes(), 2, expected);
  }
}

TEST(CorrectScores, ASavedCorrectionIsJournalledWithEachValueOldAndNew) {
  Harness h;
  StartPass(h);
  Lines(h, {"1", "70", "", ""});
  h.keys.Type("X");
  Lines(h, {"", "2", "69", "", ""});
  SaveAndLeave(h);
  // Saved again with nothing corrected: no line.
  h.keys.Key(keys::kEnter);
  h.keys.Line("adams");
  SaveAndLeave(h);
  ASSERT_TRUE(RunCorrect(h));
  // Two passes before one save make one line, with score 1 going from 81 to 70 and course rating 2
  // from 72 to 69. The handicap stands as 10 twice because corrections leave it alone.
  EXPECT_EQ(h.JournalText(),
            "2026-12-23 09:05:07\tcorrect\tADAMS\t10\t10\tScore 1\t81\t70\tCourseRating 2\t72\t"
            "69\n");
}
