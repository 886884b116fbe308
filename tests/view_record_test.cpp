/*
 * Drives ViewRecord with scripted keys and checks the screen, the shared buffer, the printer and
 * the bytes of GOLF.DAT. Each test opens a store, draws the main menu, queues keys and calls View.
 * The tests expect false when the keys run out while ViewRecord is still waiting, and true once
 * Esc on the start screen has ended it. The next View call begins again at the start screen, so
 * each script has to lead there from the first key.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "golfers/view_record.h"
#include "tests/frame_rows.h"
#include "tests/test_support.h"

namespace {

const std::string kTitle = " V I E W   A   G O L F   R E C O R D ";

// SMITH is record 1 and ADAMS record 2, so file order and key order differ.
std::vector<GolferRecord> Golfers() {
  return {MakeGolfer("SMITH", "Smith", "John", {{90, 70}, {84, 72}}, 123, 11, "12-01-26"),
          MakeGolfer("ADAMS", "Adams", "Ann", {{80, 70}}, 7, 10, "01-02-26")};
}

// The menu is drawn first so that anything of it the start screen fails to cover shows up in the
// row checks.
void OpenAtMenu(Harness& h, const std::vector<GolferRecord>& records) {
  h.OpenWith(records);
  DrawMainMenu(h.con, h.store);
}

bool View(Harness& h) {
  return h.Run([&] { ViewRecord(h.con, h.store, h.buffer); });
}

void ExpectStartScreen(const Harness& h) {
  EXPECT_EQ(h.Row(2), TitleRow(22, kTitle));
  EXPECT_EQ(h.Row(4), FrameRow({{26, "Press <ENTER> to view a record"}}));
  EXPECT_EQ(h.Row(5), FrameRow({{22, "Press <ESCAPE> to return to main menu"}}));
  // The empty rows show that no part of an earlier record, prompt or message is left behind.
  for (int row = 6; row <= 19; ++row) EXPECT_EQ(h.Row(row), FrameRow({})) << row;
  for (int row = 21; row <= 23; ++row) EXPECT_EQ(h.Row(row), RowWith({})) << row;
}

}  // namespace

TEST(ViewRecord, StartScreenThenTheKeyNamePrompt) {
  Harness h;
  OpenAtMenu(h, Golfers());
  EXPECT_FALSE(View(h));
  ExpectStartScreen(h);

  h.keys.Key("x");  // any key goes on, not only Enter
  EXPECT_FALSE(View(h));
  EXPECT_EQ(h.Row(4), FrameRow({}));
  EXPECT_EQ(h.Row(5), FrameRow({{7, "(1)  Key Name:  "}}));
}

TEST(ViewRecord, ALowerCaseKeyNameShowsTheRecordWithTheChoices) {
  Harness h;
  OpenAtMenu(h, Golfers());
  h.keys.Key(keys::kEnter);
  h.keys.Line("smith");
  EXPECT_FALSE(View(h));
  EXPECT_EQ(h.Row(4), FrameRow({}));
  EXPECT_EQ(h.Row(5), FrameRow({{7, " (1)    Key Name: SMITH"}, {55, " (2) Date: 12-01-26"}}));
  EXPECT_EQ(h.Row(7),
            FrameRow({{7, " (5) Card Number: 123"}, {40, " (6) Total Scores to date: 2"}}));
  // Row 10 holds pairs 2 and 12. This golfer has only two pairs, so pair 12 shows zeros.
  EXPECT_EQ(h.Row(10), FrameRow({{7, "Score  2: 84"},
                                 {22, "Course Rating: 72"},
                                 {43, "Score 12: 0"},
                                 {58, "Course Rating: 0"}}));
  EXPECT_EQ(h.Row(19), FrameRow({{7, "Current Handicap is: 11"}}));
  EXPECT_EQ(h.Row(22), RowWith({{17, " Press <P> to print, <M> to Mark, <U> to unmark "}}));
  EXPECT_EQ(h.Row(23), RowWith({{24, " Press any other key to exit View "}}));
}

TEST(ViewRecord, EmptyOrUnknownKeyNamesGetTheirMessageAndTheStartScreenAgain) {
  struct Case {
    std::string typed, message;
    bool empty_file;
  };
  // A blank before or after a known key makes it unknown, and the last case looks for a good key
  // in an empty file. Both messages are 27 characters long, so either one fully covers the other.
  const std::vector<Case> cases = {
      {"", " You MUST enter a Key Name ", false},
      {"JONES", "     Key Name not found    ", false},
      {"SMITH ", "     Key Name not found    ", false},
      {" SMITH", "     Key Name not found    ", false},
      {"smith", "     Key Name not found    ", true},
  };
  for (const Case& c : cases) {
    Harness h;
    OpenAtMenu(h, c.empty_file ? std::vector<GolferRecord>{} : Golfers());
    const GolferRecord before = MakeGolfer("EARLIER");
    // The buffer holds a golfer from before, so a failed lookup that still read a record would be
    // noticed.
    h.buffer = before;
    h.keys.Key(keys::kEnter);
    h.keys.Line(c.typed);
    EXPECT_FALSE(View(h));
    EXPECT_EQ(h.Row(22), RowWith({{27, c.message}})) << "'" << c.typed << "'";
    EXPECT_EQ(h.Row(23), RowWith({{27, " Press any key to continue "}})) << "'" << c.typed << "'";
    EXPECT_EQ(h.display.bells, 1);
    EXPECT_EQ(h.buffer, before) << "'" << c.typed << "'";

    h.keys.Key(keys::kEnter);
    h.keys.Line(c.typed);
    // This key only dismisses the message; ViewRecord then waits on the start screen, so View is
    // still false.
    h.keys.Key("x");
    EXPECT_FALSE(View(h));
    ExpectStartScreen(h);
  }
}

TEST(ViewRecord, EscOnTheRecordLeadsBackToTheStartAndASecondEscLeaves) {
  Harness h;
  OpenAtMenu(h, Golfers());
  const std::string before = h.DataBytes();
  h.keys.Key(keys::kEnter);
  h.keys.Line("ADAMS");
  h.keys.Key(keys::kEsc);
  EXPECT_FALSE(View(h));
  ExpectStartScreen(h);

  // The same keys are given again because the earlier call is over. The first Esc closes the
  // record, the second leaves ViewRecord, and no key is left unread.
  h.keys.Key(keys::kEnter);
  h.keys.Line("ADAMS");
  h.keys.Key(keys::kEsc);
  h.keys.Key(keys::kEsc);
  EXPECT_TRUE(View(h));
  EXPECT_TRUE(h.keys.Empty());
  EXPECT_EQ(h.DataBytes(), before);
}

TEST(ViewRecord, LowerCaseMMarksAndUUnmarksTheRecordInTheFile) {
  Harness h;
  OpenAtMenu(h, Golfers());
  std::string expected = h.DataBytes();
  h.keys.Key(keys::kEnter);
  h.keys.Line("smith");
  h.keys.Key("m");
  EXPECT_FALSE(View(h));  // under the message, the mark is on disk
  // The mark is byte 63 of a record, and SMITH is record 1, so it is also byte 63 of the file.
  // Comparing the whole file shows that nothing else changed.
  expected[63] = '*';
  EXPECT_EQ(h.DataBytes(), expected);
  EXPECT_EQ(h.Row(22), RowWith({{24, "Record is now marked for deletion "}}));

  h.keys.Key(keys::kEnter);
  h.keys.Line("smith");
  h.keys.Key("u");
  h.keys.Key("x");  // dismisses the message: the start screen comes back
  EXPECT_FALSE(View(h));
  // MakeGolfer leaves the mark blank, so unmarking brings back the file's first content.
  expected[63] = ' ';
  EXPECT_EQ(h.DataBytes(), expected);
  ExpectStartScreen(h);
}

TEST(ViewRecord, PPrintsTheGolferThenTheStartScreenCoversThePrintTitle) {
  Harness h;
  OpenAtMenu(h, Golfers());
  const std::string before = h.DataBytes();
  h.keys.Key(keys::kEnter);
  h.keys.Line("adams");
  h.keys.Key("p");
  h.keys.Line("2");
  EXPECT_FALSE(View(h));
  ASSERT_EQ(h.printer.lines.size(), 9u);
  // The key is printed at its full 30 characters: ADAMS with 25 blanks of padding, then one more
  // blank before the date.
  EXPECT_EQ(h.printer.lines[4], "      (1)    Key Name: ADAMS" + std::string(26, ' ') +
                                    "(2) Date: 01-02-26\r\n");
  ExpectStartScreen(h);
  EXPECT_EQ(h.DataBytes(), before);
}
