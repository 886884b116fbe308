/*
 * Plays scripted keystrokes into ChangeRecord on a file of three golfers and checks the screen,
 * edit buffer, key index, journal and file bytes. A test queues its keys first; when they run out
 * while a key is awaited, the run stops with false and the screen stays as it stood at that wait.
 * One case is therefore often played in several harnesses with longer and longer scripts. A run
 * that gives true has left through the start screen with Esc. Edits gather in the buffer and reach
 * the file at S, and most expected records start as copies of kAdams.
 */
#include "golfers/change_record.h"

#include <gtest/gtest.h>

#include "store/key_index.h"
#include "tests/golf_dat_diff.h"
#include "tests/test_support.h"

namespace {

// File order CARTER, ADAMS, BAKER. ADAMS (record 2) carries a mark and Reserved bytes that
// a write must keep.
std::vector<GolferRecord> Golfers() {
  GolferRecord adams =
      MakeGolfer("ADAMS", "Adams", "Al", {{90, 70}, {88, 70}, {92, 71}}, 12, 19, "01-01-26");
  adams.Mark.Set("*");
  adams.Reserved.fill(0x11);
  return {MakeGolfer("CARTER", "Carter", "Cy", {{80, 70}}, 3, 10, "01-03-26"), adams,
          MakeGolfer("BAKER", "Baker", "Bo", {}, 2, 0, "01-02-26")};
}
// The vector counts from 0 and the file's records from 1, so element 1 is the record 2 named in
// the file checks.
const GolferRecord kAdams = Golfers()[1];

void Pick(Harness& h, const std::string& key) {
  h.keys.Key(keys::kEnter);
  h.keys.Line(key);
}

// "Any other key" at the choice, then the field number and the entry.
void Field(Harness& h, const std::string& field, const std::string& entry) {
  // X stands for a key other than S and Esc, which have their own meaning at the choice. An
  // accepted entry leads back to the choice, so calls can follow one another.
  h.keys.Type("X");
  h.keys.Line(field);
  h.keys.Line(entry);
}

// S writes the record and brings back the start screen, where the Esc lets ChangeRecord return.
// Without it the run would stop there and give false.
void SaveAndLeave(Harness& h) {
  h.keys.Type("S");
  h.keys.Key(keys::kEsc);
}

bool RunChange(Harness& h) {
  return h.Run([&] { ChangeRecord(h.con, h.store, h.buffer, h.lists); });
}

std::string ChoiceRow(int row) {
  static const char* const kTexts[] = {"Press <S> to save this record as shown.",
                                       "Press <Esc> to quit without saving changes.",
                                       "Press any other key to make changes."};
  return RowWith({{7, kTexts[row - 21]}});
}

}  // namespace

TEST(ChangeRecord, StartScreenLookupAndTheChoiceRows) {
  Harness h;
  h.OpenWith(Golfers());
  EXPECT_FALSE(RunChange(h));
  EXPECT_EQ(
      h.Row(2),
      RowWith({{8, " 12-23-26 "}, {24, "   C H A N G E    R E C O R D S   "}, {64, " 09:05:07 "}}));
  EXPECT_EQ(h.Row(4), RowWith({{25, "Press <Enter> to change records"}}));
  EXPECT_EQ(h.Row(5), RowWith({{24, "Press <Esc> to return to Main Menu"}}));

  h.keys.Key(keys::kEnter);
  // No Enter follows, so the run stops in the middle of the entry and the row shows the letters as
  // typed. This lookup row has five spaces after (1), the golfer's own row four.
  h.keys.Type("adam");
  EXPECT_FALSE(RunChange(h));
  EXPECT_EQ(h.Row(5), RowWith({{7, " (1)     Key Name: adam"}}));

  Harness shown;
  shown.OpenWith(Golfers());
  Pick(shown, "adams");  // typed in small letters, found in capitals
  EXPECT_FALSE(RunChange(shown));
  EXPECT_EQ(shown.Row(5), RowWith({{7, " (1)    Key Name: ADAMS"}, {55, " (2) Date: 01-01-26"}}));
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(shown.Row(row), ChoiceRow(row)) << row;
  // The index is in key order, ADAMS, BAKER, CARTER, and counts from 1, so ADAMS is at position 1
  // although it is record 2 of the file.
  EXPECT_EQ(shown.store.IndexPosition, 1);
}

// Trailing blanks count in the lookup, so "ADAMS " is not found, whereas a new key name with
// trailing blanks is still caught as a duplicate.
TEST(ChangeRecord, EmptyOrUnknownKeyNamesGetTheirMessageAndTheStartScreenAgain) {
  struct Case {
    const char* typed;
    const char* row22;
  } cases[] = {{"", " You MUST enter a Key Name "},
               {"ZED", "     Key Name not found    "},
               {"ADAMS ", "     Key Name not found    "}};
  for (const Case& c : cases) {
    Harness h;
    h.OpenWith(Golfers());
    Pick(h, c.typed);
    EXPECT_FALSE(RunChange(h));
    EXPECT_EQ(h.Row(22), RowWith({{27, c.row22}})) << c.typed;
    EXPECT_EQ(h.display.bells, 1);
    Harness again;
    again.OpenWith(Golfers());
    Pick(again, c.typed);
    again.keys.Key(keys::kEnter);  // dismisses the message
    again.keys.Key(keys::kEsc);    // the start screen: back to the main menu
    EXPECT_TRUE(RunChange(again)) << c.typed;
    EXPECT_EQ(again.DataBytes(), GolfDatBytes(Golfers()));
  }
}

// Four harnesses stop the same dialogue one step later each time: at the field number, at the
// entry prompt, back at the choice, and after the save.
TEST(ChangeRecord, EachFieldShowsItsPromptAndSWritesOnlyThatFieldOfTheGolfer) {
  struct Case {
    const char* field;
    const char* prompt;
    const char* entry;
    GolferRecord expected;
  };
  GolferRecord key = kAdams, date = kAdams, last = kAdams, first = kAdams, card = kAdams;
  // The key name is stored in capitals though typed as dawson. The names and the date keep the
  // form they are typed in, so 1/2/2027 is not rewritten.
  key.KeyName.Set("DAWSON");
  date.Date.Set("1/2/2027");
  last.LastName.Set("de la Cruz");
  first.FirstName.Set("ann");
  card.CardNumber = -12;
  const Case cases[] = {
      {"1", "(1) New Key Name: ", "dawson", key},
      {"2", "(2) New Date: ", "1/2/2027", date},   {"3", "(3) New Last Name: ", "de la Cruz", last},
      {"4", "(4) New First Name: ", "ann", first}, {"5", "(5) New Card Number: ", "-12", card},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.entry);
    Harness h;
    h.OpenWith(Golfers());
    Pick(h, "ADAMS");
    h.keys.Type("X");
    EXPECT_FALSE(RunChange(h));
    EXPECT_EQ(h.Row(21), RowWith({{7, "Enter the number of the field to change or"}}));
    EXPECT_EQ(h.Row(22), RowWith({{7, "Enter <7> to add scores:? "}}));

    Harness p;
    p.OpenWith(Golfers());
    Pick(p, "ADAMS");
    p.keys.Type("X");
    p.keys.Line(c.field);
    EXPECT_FALSE(RunChange(p));
    EXPECT_EQ(p.Row(21), RowWith({}));
    EXPECT_EQ(p.Row(22), RowWith({{7, c.prompt}}));
    EXPECT_EQ(p.Row(23), RowWith({}));

    Harness s;
    s.OpenWith(Golfers());
    const std::string before = s.DataBytes();
    Pick(s, "ADAMS");
    Field(s, c.field, c.entry);
    EXPECT_FALSE(RunChange(s));
    // The buffer already holds the new value while the file does not, which is what allows Esc to
    // drop it.
    EXPECT_EQ(s.buffer, c.expected);
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(s.Row(row), ChoiceRow(row)) << row;
    EXPECT_EQ(s.DataBytes(), before);  // nothing written before S

    Harness full;
    full.OpenWith(Golfers());
    Pick(full, "ADAMS");
    Field(full, c.field, c.entry);
    SaveAndLeave(full);
    ASSERT_TRUE(RunChange(full));
    // The 2 is the record number in the file, not the index position, which is 1 for ADAMS. The
    // expected record includes the mark and Reserved bytes, so they must survive the write.
    ExpectOnlyRecordChanged(before, full.DataBytes(), 2, c.expected);
  }
}

TEST(ChangeRecord, SeveralChangesAndAddedScoresGoOutInOneWriteEscDropsThem) {
  GolferRecord expected = kAdams;
  expected.Date.Set("02-02-27");
  expected.FirstName.Set("Alan");
  // Slot 0 is not a score, and the newest goes first: 95 takes slot 1 while 90, 88 and 92 move
  // down to slots 2 to 4, their course ratings with them.
  expected.Score = {0, 95, 90, 88, 92};
  expected.CourseRating = {0, 72, 70, 70, 71};
  expected.TotalScores = 4;
  // Adding a score works the handicap out anew. Here it comes to 19 again, while the two scores
  // added in the journal test bring it to 17.
  expected.Handicap = 19;
  for (const bool save : {true, false}) {
    Harness h;
    h.OpenWith(Golfers());
    const std::string before = h.DataBytes();
    Pick(h, "ADAMS");
    Field(h, "2", "02-02-27");
    Field(h, "4", "Alan");
    h.keys.Type("X");
    h.keys.Line("7");
    h.keys.Line("95");
    h.keys.Line("72");
    h.keys.Key(keys::kEnter);
    h.keys.Type("n");
    if (save) {
      SaveAndLeave(h);
      ASSERT_TRUE(RunChange(h));
      ExpectOnlyRecordChanged(before, h.DataBytes(), 2, expected);
    } else {
      h.keys.Key(keys::kEsc);  // at the choice: the changes are dropped
      Pick(h, "ADAMS");        // and the next lookup shows the golfer as the file has it
      EXPECT_FALSE(RunChange(h));
      ExpectOnlyRecordChanged(before, h.DataBytes(), 0);
      // Columns 6 to 75 are compared, which leaves out the frame's sides. The cut is made in
      // cp437, where one byte is one column; a line-drawing character takes three bytes in UTF-8
      // and would shift it.
      EXPECT_EQ(h.con.screen.RowBytes(5).substr(5, 70),
                Utf8ToCp437(RowWith({{7, " (1)    Key Name: ADAMS"}, {55, " (2) Date: 01-01-26"}}))
                    .substr(5, 70));
      EXPECT_EQ(h.buffer, kAdams);
    }
  }
}

TEST(ChangeRecord, SRightAwayWritesTheGolferBackUnchangedAtItsOwnRecordNumber) {
  Harness h;
  h.OpenWith(Golfers());
  const std::string before = h.DataBytes();
  // BAKER is second in the index but third in the file. A write that took the index position for
  // the record number would land on ADAMS, and the byte comparison would show it.
  Pick(h, "BAKER");
  SaveAndLeave(h);
  ASSERT_TRUE(RunChange(h));
  EXPECT_EQ(h.DataBytes(), before);
}

TEST(ChangeRecord, TooLongEntriesWarnInBlackOnWhiteAndAreAskedAgain) {
  struct Case {
    const char* field;
    int longest;
    const char* prompt;
  } cases[] = {{"1", 30, "(1) New Key Name: "},
               {"2", 8, "(2) New Date: "},
               {"3", 15, "(3) New Last Name: "},
               {"4", 10, "(4) New First Name: "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // One character over the limit and exactly at it: 9 and 8 for the date. Capital W is unchanged
    // when a key name is put in capitals, and the date accepts it because its length is checked,
    // not its form.
    const std::string too_long(static_cast<size_t>(c.longest + 1), 'W');
    const std::string longest(static_cast<size_t>(c.longest), 'W');
    Harness h;
    h.OpenWith(Golfers());
    Pick(h, "ADAMS");
    Field(h, c.field, too_long);
    EXPECT_FALSE(RunChange(h));
    EXPECT_EQ(h.Row(23), RowWith({{20, " " + std::to_string(c.longest) +
                                           " characters max.  Press any key to continue"}}));
    EXPECT_EQ(h.con.screen.At(23, 21).bg, 7);
    EXPECT_EQ(h.con.screen.At(23, 21).fg, 0);
    Harness again;
    again.OpenWith(Golfers());
    const std::string before = again.DataBytes();
    Pick(again, "ADAMS");
    Field(again, c.field, too_long);
    again.keys.Key(keys::kEnter);  // dismisses the warning: the same prompt again
    EXPECT_FALSE(RunChange(again));
    EXPECT_EQ(again.Row(22), RowWith({{7, c.prompt}}));
    EXPECT_EQ(again.Row(23), RowWith({}));
    EXPECT_EQ(again.buffer, kAdams);

    Harness full;
    full.OpenWith(Golfers());
    Pick(full, "ADAMS");
    Field(full, c.field, too_long);
    full.keys.Key(keys::kEnter);
    full.keys.Line(longest);
    SaveAndLeave(full);
    ASSERT_TRUE(RunChange(full));
    // The expected record is the one just read back, so this call checks the rest of the file; the
    // field's own text is compared below.
    ExpectOnlyRecordChanged(before, full.DataBytes(), 2, full.RecordInFile(2));
    const GolferRecord written = full.RecordInFile(2);
    const std::string stored = c.field[0] == '1'   ? written.KeyName.Text()
                               : c.field[0] == '2' ? written.Date.Text()
                               : c.field[0] == '3' ? written.LastName.Text()
                                                   : written.FirstName.Text();
    EXPECT_EQ(stored, longest);
  }
}

TEST(ChangeRecord, ADuplicateKeyNameIsRefusedInBlackOnWhiteAndChangesNothing) {
  // Small letters and trailing blanks make no difference, and the golfer's own present name counts
  // as taken too: adams for ADAMS is refused, not passed over as no change.
  for (const char* typed : {"baker", "BAKER  ", "adams"}) {
    SCOPED_TRACE(typed);
    Harness h;
    h.OpenWith(Golfers());
    Pick(h, "ADAMS");
    Field(h, "1", typed);
    EXPECT_FALSE(RunChange(h));
    std::string upper = typed;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string message = " " + upper + " is a duplicate Key Name ";
    // The length includes the blanks typed. BAKER makes 31 characters and (80 - 31) / 2 + 1 = 25;
    // with two trailing blanks it is 33 characters and column 24.
    const int column = (80 - static_cast<int>(message.size())) / 2 + 1;
    EXPECT_EQ(h.Row(21), RowWith({}));
    EXPECT_EQ(h.Row(22), RowWith({{column, message}}));
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
    for (int col = column; col < column + static_cast<int>(message.size()); ++col) {
      ASSERT_EQ(h.con.screen.At(22, col).fg, 0) << col;
      ASSERT_EQ(h.con.screen.At(22, col).bg, 7) << col;
    }
    for (int col = 27; col <= 53; ++col) ASSERT_EQ(h.con.screen.At(23, col).bg, 7) << col;
    EXPECT_EQ(h.con.screen.At(22, column - 1).bg, 0);
    EXPECT_EQ(h.con.screen.fg, 0);  // black on blue from here on
    EXPECT_EQ(h.con.screen.bg, 1);
    EXPECT_EQ(h.display.bells, 1);
    EXPECT_EQ(h.buffer, kAdams);
  }

  // After the refusal, S writes the golfer being changed with its earlier changes.
  for (const bool save : {false, true}) {
    Harness h;
    h.OpenWith(Golfers());
    const std::string before = h.DataBytes();
    Pick(h, "ADAMS");
    // The date is changed first so that the refused rename has something to lose: finding the
    // duplicate must neither load BAKER into the buffer nor bring back ADAMS from the file.
    Field(h, "2", "09-09-26");
    Field(h, "1", "BAKER");
    h.keys.Key(keys::kEnter);  // dismisses the message: the choice again
    if (!save) {
      EXPECT_FALSE(RunChange(h));
      for (int row = 21; row <= 23; ++row) EXPECT_EQ(h.Row(row), ChoiceRow(row)) << row;
      EXPECT_EQ(h.con.screen.At(21, 7).bg, 1);
      continue;
    }
    SaveAndLeave(h);
    ASSERT_TRUE(RunChange(h));
    GolferRecord expected = kAdams;
    expected.Date.Set("09-09-26");
    ExpectOnlyRecordChanged(before, h.DataBytes(), 2, expected);
  }
}

// A golfer renamed to nothing could never be looked up again: an empty or blank new key
// name gets the message and is asked again.
TEST(ChangeRecord, AnEmptyOrBlankNewKeyNameIsRefusedAndAskedAgain) {
  for (const std::string typed : {"", " ", "    "}) {
    SCOPED_TRACE("typed \"" + typed + "\"");
    Harness h;
    h.OpenWith(Golfers());
    const std::string before = h.DataBytes();
    Pick(h, "ADAMS");
    Field(h, "1", typed);
    EXPECT_FALSE(RunChange(h));
    // The prompt fills columns 7 to 24, so four typed blanks reach column 28 and the message
    // covers the last two of them. RowWith lays later items over earlier ones.
    EXPECT_EQ(h.Row(22), RowWith({{7, "(1) New Key Name: " + typed},
                                  {27, " You MUST enter a Key Name "}}));
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}}));
    EXPECT_EQ(h.display.bells, 1);

    Harness again;
    again.OpenWith(Golfers());
    Pick(again, "ADAMS");
    Field(again, "1", typed);
    again.keys.Key(keys::kEnter);  // dismisses the message: the same prompt again
    EXPECT_FALSE(RunChange(again));
    EXPECT_EQ(again.Row(21), RowWith({}));
    EXPECT_EQ(again.Row(22), RowWith({{7, "(1) New Key Name: "}}));
    EXPECT_EQ(again.Row(23), RowWith({}));
    EXPECT_EQ(again.buffer, kAdams);

    Harness full;
    full.OpenWith(Golfers());
    Pick(full, "ADAMS");
    Field(full, "1", typed);
    full.keys.Key(keys::kEnter);
    full.keys.Line("dawson");
    SaveAndLeave(full);
    ASSERT_TRUE(RunChange(full));
    GolferRecord expected = kAdams;
    expected.KeyName.Set("DAWSON");
    ExpectOnlyRecordChanged(before, full.DataBytes(), 2, expected);
  }
}

TEST(ChangeRecord, ASavedRenameIsFoundByTheNewNameAtOnceAndNoLongerByTheOld) {
  Harness h;
  h.OpenWith(Golfers());
  const std::string before = h.DataBytes();
  Pick(h, "ADAMS");
  Field(h, "1", "zulu");
  // S without the Esc of SaveAndLeave, since the same run goes on from the start screen. The index
  // must therefore be right at once, without the file being opened again.
  h.keys.Type("S");
  Pick(h, "CARTER");
  Field(h, "1", "ZULU");     // the new name is taken now: refused
  h.keys.Key(keys::kEnter);  // dismisses the duplicate message
  h.keys.Key(keys::kEsc);
  Pick(h, "ADAMS");          // the old name is gone
  h.keys.Key(keys::kEnter);  // dismisses "Key Name not found"
  Pick(h, "ZULU");
  EXPECT_FALSE(RunChange(h));
  EXPECT_EQ(h.Row(5), RowWith({{7, " (1)    Key Name: ZULU"}, {55, " (2) Date: 01-01-26"}}));
  EXPECT_EQ(h.store.KeyIndex[h.store.IndexPosition].RecordNumber, 2);
  EXPECT_EQ(h.display.bells, 2);  // the duplicate and the key not found

  GolferRecord renamed = kAdams;
  renamed.KeyName.Set("ZULU");
  ExpectOnlyRecordChanged(before, h.DataBytes(), 2, renamed);
  // The rename moves the golfer from index position 1 to 3 but leaves the record number at 2.
  // Positions count from 1, hence p - 1 for this array.
  const std::pair<const char*, int> order[] = {{"BAKER", 3}, {"CARTER", 1}, {"ZULU", 2}};
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(h.store.KeyIndex[p].Key.Trimmed(), order[p - 1].first) << p;
    EXPECT_EQ(h.store.KeyIndex[p].RecordNumber, order[p - 1].second) << p;
  }
}

TEST(ChangeRecord, OtherFieldAnswersGoBackToTheChoiceSilently) {
  // The answer is matched as text, so 01 is not taken for field 1.
  for (const char* answer : {"6", "01", "8", "word", "", " 0"}) {
    Harness h;
    h.OpenWith(Golfers());
    Pick(h, "ADAMS");
    h.keys.Type("X");
    h.keys.Line(answer);
    EXPECT_FALSE(RunChange(h)) << answer;
    for (int row = 21; row <= 23; ++row) EXPECT_EQ(h.Row(row), ChoiceRow(row)) << answer;
    EXPECT_EQ(h.display.bells, 0) << answer;
    EXPECT_EQ(h.buffer, kAdams) << answer;
  }
  // A comma is refused by the entry and the field number asked again.
  Harness h;
  h.OpenWith(Golfers());
  Pick(h, "ADAMS");
  h.keys.Type("X");
  h.keys.Line("1,2");
  EXPECT_FALSE(RunChange(h));
  // The second line of the question alone is repeated, now at column 1 and row 24 instead of
  // column 7 and row 22.
  EXPECT_EQ(h.Row(23), RowWith({{1, "Redo from start"}}));
  EXPECT_EQ(h.Row(24), RowWith({{1, "Enter <7> to add scores:? "}}));
}

TEST(ChangeRecord, ACardNumberIsAskedAgainUntilItIsANumber) {
  Harness h;
  h.OpenWith(Golfers());
  const std::string before = h.DataBytes();
  Pick(h, "ADAMS");
  // Three refusals come before the number that is taken: 12a is not a number, 1,2 holds a comma,
  // and 40000 is above 32767, the most a 16-bit integer holds. The blanks around 345 are ignored.
  Field(h, "5", "12a");
  h.keys.Line("1,2");
  h.keys.Line("40000");
  h.keys.Line(" 345 ");
  SaveAndLeave(h);
  ASSERT_TRUE(RunChange(h));
  GolferRecord expected = kAdams;
  expected.CardNumber = 345;
  ExpectOnlyRecordChanged(before, h.DataBytes(), 2, expected);
}

TEST(ChangeRecord, ASaveIsJournalledChangedFieldsFirstThenTheScoresAdded) {
  Harness h;
  h.OpenWith(Golfers());
  Pick(h, "ADAMS");
  Field(h, "1", "allen");
  Field(h, "2", "02-02-27");
  Field(h, "3", "Adams");  // the same name again is no change
  h.keys.Type("X");
  h.keys.Line("7");
  for (const char* answer : {"y", "n"}) {  // two scores, each with its course rating
    h.keys.Line(answer[0] == 'y' ? "95" : "80");
    h.keys.Line("72");
    h.keys.Key(keys::kEnter);
    h.keys.Type(answer);
  }
  h.keys.Type("S");
  // Saved unchanged, and left with Esc: nothing to tell.
  Pick(h, "CARTER");
  h.keys.Type("S");
  Pick(h, "BAKER");
  Field(h, "2", "09-09-29");
  h.keys.Key(keys::kEsc);
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(RunChange(h));
  // One save gives two lines, both under the new name ALLEN. The change line shows the handicap as
  // 19 before and after and gives each changed field's old and new value; the score line takes it
  // from 19 to 17 and lists the scores in the order entered.
  EXPECT_EQ(h.JournalText(),
            "2026-12-23 09:05:07\tchange\tALLEN\t19\t19\tKeyName\tADAMS\tALLEN\tDate\t01-01-26\t"
            "02-02-27\n"
            "2026-12-23 09:05:07\tscore\tALLEN\t19\t17\t95/72\t80/72\n");
  EXPECT_EQ(h.RecordInFile(2).Handicap, 17);
}
