#include "maintenance/filter_marked_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/program.h"
#include "store/archive_line.h"
#include "store/key_index.h"
#include "tests/frame_rows.h"
#include "tests/test_support.h"

namespace {

GolferRecord Marked(GolferRecord r) {
  r.Mark.Set("*");
  return r;
}

// Golfers named G01..Gn with last names that sort the other way; those listed are marked.
std::vector<GolferRecord> Numbered(int n, std::vector<int> marked = {}) {
  std::vector<GolferRecord> records;
  for (int i = n; i >= 1; --i) {  // the file holds them in reverse key order
    char key[16], last[16];
    std::snprintf(key, sizeof key, "G%02d", i);
    std::snprintf(last, sizeof last, "L%02d", 100 - i);
    GolferRecord r = MakeGolfer(key, last, "F", {{80 + i, 70}}, i, i);
    r.Reserved.fill(static_cast<uint8_t>(i));
    if (std::find(marked.begin(), marked.end(), i) != marked.end()) r = Marked(r);
    records.push_back(r);
  }
  return records;
}

// What the new GOLF.DAT must hold: the unmarked golfers, in key order, byte for byte.
std::string KeptInKeyOrder(std::vector<GolferRecord> records) {
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    return a.KeyName.bytes < b.KeyName.bytes;
  });
  std::string bytes;
  for (const GolferRecord& r : records) {
    if (!r.IsMarked()) bytes += GolferBytes(r);
  }
  return bytes;
}

// The main menu's screen with the filter started on it, Enter pressed.
bool Filter(Harness& h, const FilterStepHook& hook = {}) {
  return h.Run([&] { FilterMarkedRecords(h.con, h.store, h.buffer, hook); });
}

void OpenAtMenu(Harness& h, const std::vector<GolferRecord>& records) {
  h.OpenWith(records);
  DrawMainMenu(h.con, h.store);
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace

// The filter's title is shorter than the menu's; the whole title row inside the box is
// blanked first, so nothing of "G O L F ... P" stays beside it.
TEST(FilterMarkedRecords, WarningScreenWaitsForEnterOrEscOnly) {
  Harness h;
  OpenAtMenu(h, Numbered(3, {2}));
  const std::string before = h.DataBytes();
  EXPECT_FALSE(Filter(h));
  EXPECT_EQ(h.Row(2), TitleRow(30, "F I L T E R   D A T A"));
  const std::map<int, std::string> texts = {
      {5, ">>> W A R N I N G <<<"},
      {8, " This procedure filters GOLF.DAT, removing "},
      {9, " all records marked for deletion.  The records "},
      {10, "marked for deletion are added to a sequential "},
      {11, "file named DELETED.DTA                        "},
      {13, "Press <ENTER> to delete the marked file(s) "},
      {14, "Press <ESC> to return to Main Menu   "}};
  const std::map<int, int> columns = {{5, 30}, {8, 19}, {9, 17}, {10, 18},
                                      {11, 18}, {13, 19}, {14, 22}};
  for (int row = 4; row <= 19; ++row) {
    const auto text = texts.find(row);
    EXPECT_EQ(h.Row(row), text == texts.end() ? FrameRow({})
                                              : FrameRow({{columns.at(row), text->second}}))
        << "row " << row;
  }
  std::vector<std::string> screen;
  for (int row = 1; row <= 25; ++row) screen.push_back(h.Row(row));

  for (const std::string& key : {std::string("a"), std::string("Y"), keys::kPageUp,
                                 keys::kPageDown, std::string(" "), keys::Function(1)}) {
    h.keys.Key(key);
  }
  EXPECT_FALSE(Filter(h));
  EXPECT_TRUE(h.keys.Empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(h.Row(row), screen[row - 1]) << "row " << row;

  h.keys.Key(keys::kEsc);
  EXPECT_TRUE(Filter(h));
  EXPECT_EQ(h.DataBytes(), before);
  EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("DELETED.DTA")));
  EXPECT_EQ(h.store.RecordCount, 3);
}

struct ProgressCase {
  const char* name;
  int golfers;
  std::vector<int> marked;
  std::string row6, row8, row10, row16;
};

// Rows 6, 8 and 10 at the end of the filter, row 16 after the rebuild, and the prompt that
// waits on row 23.
TEST(FilterMarkedRecords, ProgressRowsAndTheRebuildMessage) {
  const std::string none = "There are no records in the Golf.DAT file";
  const std::vector<ProgressCase> cases = {
      {"none marked", 3, {}, "Checking Record Number:  3 ", "Putting 0 records in DELETED.DTA",
       "GOLF.DAT now contains 3 records", " 3 records have been sorted and indexed"},
      {"some marked", 5, {1, 4}, "Checking Record Number:  5 ",
       "Putting 2 records in DELETED.DTA", "GOLF.DAT now contains 3 records",
       " 3 records have been sorted and indexed"},
      {"all marked", 2, {1, 2}, "Checking Record Number:  2 ",
       "Putting 2 records in DELETED.DTA", "GOLF.DAT now contains 0 records", ""},
      {"empty file", 0, {}, "", "Putting 0 records in DELETED.DTA",
       "GOLF.DAT now contains 0 records", ""},
      {"25 kept", 27, {3, 20}, "Checking Record Number:  27 ",
       "Putting 2 records in DELETED.DTA", "GOLF.DAT now contains 25 records",
       " 25 records have been sorted and indexed"},
      // The archive's count gains a digit on the way: the rest of its row moves with it.
      {"eleven marked", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "Checking Record Number:  12 ",
       "Putting 11 records in DELETED.DTA", "GOLF.DAT now contains 1 records",
       " 1 records have been sorted and indexed"},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    OpenAtMenu(h, Numbered(c.golfers, c.marked));
    h.keys.Key(keys::kEnter);
    EXPECT_FALSE(Filter(h));  // waits on "Press any key to continue..."
    EXPECT_EQ(h.Row(6), c.row6.empty() ? FrameRow({}) : FrameRow({{20, c.row6}}));
    EXPECT_EQ(h.Row(8), FrameRow({{20, c.row8}}));
    EXPECT_EQ(h.Row(10), FrameRow({{20, c.row10}}));
    EXPECT_EQ(h.Row(16), c.row16.empty() ? FrameRow({{20, none}}) : FrameRow({{20, c.row16}}));
    for (int row : {4, 5, 7, 9, 11, 12, 13, 14, 15, 17, 18, 19}) {
      EXPECT_EQ(h.Row(row), FrameRow({})) << "row " << row;
    }
    EXPECT_EQ(h.Row(23), RowWith({{27, "Press any key to continue..."}}));
    EXPECT_FALSE(h.con.screen.cursor_block);
    EXPECT_EQ(h.store.RecordCount, c.golfers - static_cast<int>(c.marked.size()));
    DrawMainMenu(h.con, h.store);
    EXPECT_EQ(h.Row(4), FrameRow({{20, "There are currently " +
                                           std::to_string(h.store.RecordCount) +
                                           " records in the file"}}));
  }
}

// What the screen shows while the work goes on: rows 6 and 8 move with each golfer, and the
// rebuild shows its message with the block cursor at row 16, column 64 while it sorts.
TEST(FilterMarkedRecords, RowsWhileTheFilterWorks) {
  struct Snapshots : Display {
    void Present(const Screen& s) override {
      if (s.cursor_block) sorting.push_back({s.RowText(16), s.row, s.column});
    }
    void Bell() override {}
    struct Sorting {
      std::string row16;
      int row, column;
    };
    std::vector<Sorting> sorting;
  };
  Harness h;
  OpenAtMenu(h, Numbered(4, {3}));
  Snapshots display;
  Console con(display, h.keys, h.clock, h.printer);
  con.screen = h.con.screen;
  std::vector<std::pair<std::string, std::string>> rows;  // rows 6 and 8 at each record kept
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(h.Run([&] {
    FilterMarkedRecords(con, h.store, h.buffer, [&](std::string_view step) {
      if (step == "record written to GOLFFILT.DAT") {
        rows.emplace_back(con.screen.RowText(6), con.screen.RowText(8));
      }
    });
  }));
  const std::string put0 = "Putting 0 records in DELETED.DTA";
  const std::string put1 = "Putting 1 records in DELETED.DTA";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {FrameRow({{20, "Checking Record Number:  1 "}}), FrameRow({{20, put0}})},
      {FrameRow({{20, "Checking Record Number:  2 "}}), FrameRow({{20, put0}})},
      {FrameRow({{20, "Checking Record Number:  4 "}}), FrameRow({{20, put1}})}};
  EXPECT_EQ(rows, expected);
  ASSERT_FALSE(display.sorting.empty());
  EXPECT_EQ(display.sorting.front().row16,
            FrameRow({{18, "Sorting by Key Name and building the index..."}}));
  EXPECT_EQ(display.sorting.front().row, 16);
  EXPECT_EQ(display.sorting.front().column, 64);
  EXPECT_FALSE(con.screen.cursor_block);
}

// GOLF.DAT afterwards holds the unmarked golfers in key order, byte for byte (Reserved
// included), numbered from 1; a Mark other than "*" is not a mark. The index and the menu's
// count come from the new file.
TEST(FilterMarkedRecords, NewDataFileHoldsTheUnmarkedGolfersInKeyOrder) {
  std::vector<GolferRecord> records = Numbered(9, {2, 5, 9});
  GolferRecord odd_mark = MakeGolfer("A-ODD", "Odd");
  odd_mark.Mark.Set("x");
  records.insert(records.begin() + 4, odd_mark);
  Harness h;
  OpenAtMenu(h, records);
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));
  EXPECT_EQ(h.DataBytes(), KeptInKeyOrder(records));
  ASSERT_EQ(h.store.RecordCount, 7);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(h.store.KeyIndex[i].RecordNumber, i);
    EXPECT_EQ(h.store.KeyIndex[i].Key.Text().substr(0, 30), h.RecordInFile(i).KeyName.Text());
  }
  EXPECT_TRUE(FindKey(h.store, "G08", h.buffer));
  EXPECT_EQ(h.buffer.LastName.Trimmed(), "L92");
  EXPECT_FALSE(FindKey(h.store, "G05", h.buffer));
  EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("GOLF.BAK")));
  // The data file is open again and takes writes.
  GolferRecord changed = h.RecordInFile(2);
  changed.Handicap = 33;
  WriteRecord(h.store, 2, changed);
  EXPECT_EQ(h.RecordInFile(2).Handicap, 33);
}

// DELETED.DTA gains the marked golfers' lines in key order after what it held; a second run
// appends again; a file whose last line was cut short gets its line end first, so the new
// lines stay whole. With nothing marked the file is created empty.
TEST(FilterMarkedRecords, DeletedDtaIsAppendedInKeyOrder) {
  Harness h;
  const GolferRecord b = Marked(MakeGolfer("B", "Bee", "", {{90, 72}}, 2, -1, "02-02-93"));
  const GolferRecord a = Marked(MakeGolfer("A", "Ay", "Al", {{88, 70}}, 1, 3, "01-01-93"));
  const GolferRecord c = MakeGolfer("C", "Cee", "Cy", {{95, 71}}, 3, 8, "03-03-93");
  OpenAtMenu(h, {c, b, a});
  WriteFileBytes(h.dir.File("DELETED.DTA"), "\"OLD\",\"line\"\r\n");
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));
  const std::string first_run = "\"OLD\",\"line\"\r\n" + ArchiveLine(a) + ArchiveLine(b);
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), first_run);
  EXPECT_EQ(h.DataBytes(), GolferBytes(c));

  // Nothing marked now: nothing appended.
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), first_run);

  // The file now ends inside a line, as a stop in the middle of a write could leave it.
  WriteFileBytes(h.dir.File("DELETED.DTA"), first_run + "\"HALF\",\"li");
  GolferRecord c_marked = Marked(c);
  WriteRecord(h.store, 1, c_marked);
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")),
            first_run + "\"HALF\",\"li\r\n" + ArchiveLine(c_marked));
  EXPECT_EQ(h.DataBytes(), "");

  Harness fresh;
  OpenAtMenu(fresh, {c});
  fresh.keys.Key(keys::kEnter);
  fresh.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(fresh));
  EXPECT_TRUE(Exists(fresh.dir.File("DELETED.DTA")));
  EXPECT_EQ(ReadFileBytes(fresh.dir.File("DELETED.DTA")), "");
}

// Files left by interrupted runs or older programs: a longer GOLFFILT.DAT is emptied first,
// a GOLF.BAK is left alone, and twin key names each reach the new file or the archive once.
TEST(FilterMarkedRecords, LeftOverFilesAndTwinKeyNamesLoseNoGolfer) {
  Harness h;
  const GolferRecord smith1 = MakeGolfer("SMITH", "Smith-one", "", {}, 1);
  const GolferRecord smith2 = Marked(MakeGolfer("SMITH", "Smith-two", "", {}, 2));
  const GolferRecord smith3 = MakeGolfer("SMITH", "Smith-three", "", {}, 3);
  const GolferRecord able = MakeGolfer("ABLE", "Able", "", {}, 4);
  OpenAtMenu(h, {smith1, able, smith2, smith3});
  WriteFileBytes(h.dir.File("GOLFFILT.DAT"), std::string(214 * 9, 'x'));
  WriteFileBytes(h.dir.File("GOLF.BAK"), "an old copy");
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));

  const std::string data = h.DataBytes();
  ASSERT_EQ(data.size(), 3u * 214);
  EXPECT_EQ(data.substr(0, 214), GolferBytes(able));
  std::vector<std::string> smiths = {data.substr(214, 214), data.substr(428, 214)};
  std::sort(smiths.begin(), smiths.end());
  std::vector<std::string> expected = {GolferBytes(smith1), GolferBytes(smith3)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(smiths, expected);
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), ArchiveLine(smith2));
  EXPECT_EQ(ReadFileBytes(h.dir.File("GOLF.BAK")), "an old copy");
}

// An index out of step with the file (an entry naming a record twice, a record named by no
// entry) still takes every record exactly once.
TEST(FilterMarkedRecords, AnIndexOutOfStepStillTakesEveryRecordOnce) {
  Harness h;
  const std::vector<GolferRecord> records = Numbered(4, {4});
  OpenAtMenu(h, records);
  h.store.KeyIndex[3] = h.store.KeyIndex[2];  // record of entry 3 is now named by no entry
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  ASSERT_TRUE(Filter(h));
  std::string data = h.DataBytes();
  ASSERT_EQ(data.size(), 3u * 214);
  std::vector<std::string> kept = {data.substr(0, 214), data.substr(214, 214),
                                   data.substr(428, 214)};
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = {GolferBytes(records[1]), GolferBytes(records[2]), GolferBytes(records[3])};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), ArchiveLine(records[0]));
}

TEST(FilterMarkedRecords, EachGolferKeptOrArchivedIsJournalledInKeyOrderOnceGolfDatIsNew) {
  Harness h;
  OpenAtMenu(h, Numbered(3, {2}));
  WriteFileBytes(h.dir.File("GOLF.LOG"), "earlier line\n");
  h.keys.Key(keys::kEnter);
  h.keys.Key(keys::kEnter);
  std::string journal_at_rename;
  ASSERT_TRUE(Filter(h, [&](std::string_view step) {
    if (step == "GOLF.DAT replaced") journal_at_rename = h.JournalText();
  }));
  EXPECT_EQ(journal_at_rename, "earlier line\n");
  EXPECT_EQ(h.JournalText(),
            "earlier line\n"
            "2026-12-23 09:05:07\tkept\tG01\t1\t1\n"
            "2026-12-23 09:05:07\tarchived\tG02\t2\t2\n"
            "2026-12-23 09:05:07\tkept\tG03\t3\t3\n");
}
