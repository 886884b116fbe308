/*
 * Checks marking and unmarking a golfer for deletion: the byte written to the file, the messages,
 * the rest of the screen and the journal. FindKey first puts the golfer in the buffer and sets the
 * index position, and MarkUnmark then acts on that record according to LastKey. Whole files are
 * compared byte for byte, so a change outside the mark would show.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "golfers/mark_unmark.h"
#include "golfers/show_record.h"
#include "store/key_index.h"
#include "tests/test_support.h"

namespace {

// Three golfers stored out of key order, so that index positions and record numbers differ:
// CARTER is record 1 at position 3. Its Reserved bytes are not zero.
std::vector<GolferRecord> ThreeGolfers(const std::string& carter_mark) {
  GolferRecord carter = MakeGolfer("CARTER", "Carter", "Cy", {{90, 70}, {85, 71}}, 8, 18);
  carter.Mark.Set(carter_mark);
  for (size_t i = 0; i < carter.Reserved.size(); ++i) {
    // The bytes run 1, 8, 15 and so on, so a write that blanked or shifted them would be seen in
    // the file comparison.
    carter.Reserved[i] = static_cast<uint8_t>(i * 7 + 1);
  }
  return {carter, MakeGolfer("ADAMS"), MakeGolfer("BAKER")};
}

bool Mark(Harness& h, const std::string& key) {
  // MarkUnmark takes its choice from the key already pressed, so it is set directly; keys queued
  // in the harness only answer messages.
  h.con.LastKey = key;
  return h.Run([&] { MarkUnmark(h.con, h.store, h.buffer); });
}

}  // namespace

TEST(MarkUnmark, WritesOnlyTheMarkByteAtTheFoundRecordBeforeTheMessageShows) {
  struct Case {
    std::string mark_before, key, mark_after, row22, row23;
    int column22, column23;
  };
  const std::vector<Case> cases = {
      {" ", "M", "*", "Record is now marked for deletion ", "Press any key to continue ", 24,
       28},
      {"*", "M", "*", "Record is now marked for deletion ", "Press any key to continue ", 24,
       28},
      {"*", "U", " ", "Record is now unmarked for deletion", " Press any key to continue ", 23,
       27},
      {"X", "U", " ", "Record is now unmarked for deletion", " Press any key to continue ", 23,
       27},
      {" ", "U", " ", "Record is now unmarked for deletion", " Press any key to continue ", 23,
       27},
  };
  for (const Case& c : cases) {
    Harness h;
    h.OpenWith(ThreeGolfers(c.mark_before));
    ASSERT_TRUE(FindKey(h.store, "CARTER", h.buffer));
    ASSERT_EQ(h.store.IndexPosition, 3);
    std::string expected = h.DataBytes();
    // CARTER is record 1 and starts at the beginning of the file, so the mark's place in the
    // record, 63 counted from 0, is also its place in the file. The rest of expected stays as it
    // was.
    expected[63] = c.mark_after[0];
    // Text is put on row 21 so that its disappearance can be checked under the message.
    Locate(h.con, 21, 1);
    PrintText(h.con, "row 21", Ending::Continue);

    EXPECT_FALSE(Mark(h, c.key));  // waiting under the message: the file is already written
    EXPECT_EQ(h.DataBytes(), expected) << c.mark_before << c.key;
    EXPECT_EQ(h.Row(21), RowWith({})) << c.key;
    EXPECT_EQ(h.Row(22), RowWith({{c.column22, c.row22}})) << c.key;
    EXPECT_EQ(h.Row(23), RowWith({{c.column23, c.row23}})) << c.key;
    EXPECT_EQ(h.buffer.Mark.Text(), c.mark_after);
  }
}

TEST(MarkUnmark, TheRecordOnTheScreenLooksAsBefore) {
  Harness h;
  h.OpenWith(ThreeGolfers(" "));
  ASSERT_TRUE(FindKey(h.store, "CARTER", h.buffer));
  ShowRecord(h.con, h.buffer);
  std::vector<std::string> shown;
  for (int row = 4; row <= 20; ++row) shown.push_back(h.Row(row));
  // This key ends the message, so MarkUnmark returns and the rows are read after it has finished.
  h.keys.Key("x");
  ASSERT_TRUE(Mark(h, "M"));
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(h.Row(row), shown[row - 4]) << row;
}

TEST(MarkUnmark, AnyOtherKeyOnlyBlanksRow22) {
  Harness h;
  h.OpenWith(ThreeGolfers(" "));
  ASSERT_TRUE(FindKey(h.store, "CARTER", h.buffer));
  const std::string before = h.DataBytes();
  for (int row = 21; row <= 23; ++row) {
    Locate(h.con, row, 1);
    PrintText(h.con, "text on row " + std::to_string(row), Ending::Continue);
  }
  // No key is queued, yet the run completes: a key other than M or U brings no message to wait
  // under.
  ASSERT_TRUE(Mark(h, "P"));
  EXPECT_EQ(h.Row(21), RowWith({{1, "text on row 21"}}));
  EXPECT_EQ(h.Row(22), RowWith({}));
  EXPECT_EQ(h.Row(23), RowWith({{1, "text on row 23"}}));
  EXPECT_EQ(h.DataBytes(), before);
}

TEST(MarkUnmark, EachMarkAndUnmarkIsJournalledWithTheGolfersHandicap) {
  Harness h;
  h.OpenWith(ThreeGolfers(" "));
  ASSERT_TRUE(FindKey(h.store, "CARTER", h.buffer));
  h.keys.Key("x");
  ASSERT_TRUE(Mark(h, "M"));
  h.keys.Key("x");
  ASSERT_TRUE(Mark(h, "U"));
  ASSERT_TRUE(Mark(h, "P"));  // writes nothing, so tells the journal nothing
  // The two handicap columns are equal because marking changes no scores, and the times are equal
  // because the harness gives a fixed clock.
  EXPECT_EQ(h.JournalText(),
            "2026-12-23 09:05:07\tmark\tCARTER\t18\t18\n"
            "2026-12-23 09:05:07\tunmark\tCARTER\t18\t18\n");
}

// The journal's failure is told first on rows 22 and 23; the key that ends it brings the
// mark's own message, on rows wiped of the failure's longer text.
TEST(MarkUnmark, TheMessageAfterAJournalFailureStandsOnCleanRows) {
  struct Case {
    std::string key, row22, row23;
    int column22, column23;
  };
  const Case cases[] = {
      {"M", "Record is now marked for deletion ", "Press any key to continue ", 24, 28},
      {"U", "Record is now unmarked for deletion", " Press any key to continue ", 23, 27},
  };
  for (const Case& c : cases) {
    Harness h;
    // A folder standing where the journal file belongs cannot be opened for writing, whatever the
    // user's permissions, so the journal write fails.
    ASSERT_EQ(::mkdir(h.dir.File("GOLF.LOG").c_str(), 0755), 0);
    h.OpenWith(ThreeGolfers(" "));
    ASSERT_TRUE(FindKey(h.store, "CARTER", h.buffer));
    h.keys.Key("x");  // ends the journal's message; the mark's message then waits
    EXPECT_FALSE(Mark(h, c.key));
    EXPECT_EQ(h.Row(21), RowWith({})) << c.key;
    EXPECT_EQ(h.Row(22), RowWith({{c.column22, c.row22}})) << c.key;
    EXPECT_EQ(h.Row(23), RowWith({{c.column23, c.row23}})) << c.key;
    // The mark reaches the file even though the journal could not be written.
    EXPECT_EQ(h.RecordInFile(1).IsMarked(), c.key == "M");
  }
}
