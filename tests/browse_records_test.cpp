/*
 * Runs BrowseRecords on small files with scripted keys and checks the rows shown, the golfer left
 * in the buffer, the printed lines and the bytes of the data file. Harness::OpenWith has to come
 * before the run, since it writes the golfers and builds the index that gives the browsing order.
 * The first key must be Enter to get past the start screen; later keys page, print, mark or
 * unmark. Marking tests compare the file with GolfDatBytes of the same golfers, so a write to the
 * wrong record is caught as well as a missing one.
 */
#include "golfers/browse_records.h"

#include <gtest/gtest.h>

#include "tests/golf_dat_diff.h"
#include "tests/test_support.h"

namespace {

// Three golfers whose file order (C, A, B) is not their key order (A, B, C).
std::vector<GolferRecord> ThreeGolfers() {
  GolferRecord carter = MakeGolfer("CARTER", "Carter", "Cy", {{90, 70}}, 3, 19, "01-03-26");
  carter.Reserved.fill(0xC3);  // kept byte for byte when the record is written back
  // ADAMS is record 2 of the file but position 1 in key order, BAKER is record 3 and position 2,
  // and CARTER is record 1 and position 3. Code that mixes up record number and position therefore
  // fails.
  return {carter, MakeGolfer("ADAMS", "Adams", "Al", {{85, 70}, {87, 71}}, 1, 15, "01-01-26"),
          MakeGolfer("BAKER", "Baker", "Bo", {}, 2, 0, "01-02-26")};
}

std::string PositionRow(int position, int count) {
  return RowWith(
      {{7, "   Record Number: " + std::to_string(position) + " of " + std::to_string(count)}});
}

// The label in front of the key starts in column 7 and takes 18 characters, so the key fills
// columns 25 to 54, which is index 24 for 30 bytes.
std::string KeyOnShow(const Harness& h) { return h.con.screen.RowBytes(5).substr(24, 30); }

// The screen shows the key at its full field width of 30, so a short key needs its trailing blanks
// to compare equal.
std::string Padded(std::string key) {
  key.resize(30, ' ');
  return key;
}

void StartBrowsing(Harness& h) { h.keys.Key(keys::kEnter); }

// Opens these golfers and runs BrowseRecords on the keys until they run out (or Esc).
void Browse(Harness& h, const std::vector<GolferRecord>& records,
            const std::vector<std::string>& presses) {
  // The result of Run is dropped, because callers end either way; a test that cares whether the
  // keys were used up checks keys.Left(). The presses must include the opening Enter, which is not
  // added here.
  h.OpenWith(records);
  for (const std::string& k : presses) h.keys.Key(k);
  h.Run([&] { BrowseRecords(h.con, h.store, h.buffer); });
}

// Columns 6 to 75 of a row: the part inside the frame.
std::string Inside(const std::string& utf8_row) { return Utf8ToCp437(utf8_row).substr(5, 70); }
std::string Inside(const Harness& h, int row) { return h.con.screen.RowBytes(row).substr(5, 70); }

// Columns 1 to 60 (cp437) of row 2 under a frame drawn afresh, while a key is awaited.
std::string TitleRowStart(const std::string& title) {
  // Corner in column 5, line in 6 to 19, end piece in 20, then blanks up to 60. The date
  // overwrites columns 8 to 17. A title of 30 characters starts at index (80 - 30) / 2 = 25, which
  // is column 26.
  std::string row = "    \xDA" + std::string(14, '\xC4') + "\xB6" + std::string(40, ' ');
  row.replace(7, 10, " 12-23-26 ");
  row.replace((80 - title.size()) / 2, title.size(), title);
  return row.substr(0, 60);
}

}  // namespace

TEST(BrowseRecords, StartScreenAndEscReturnAtOnce) {
  Harness h;
  h.OpenWith(ThreeGolfers());
  // With no key queued the run stops at the first wait, so the start screen is still up.
  EXPECT_FALSE(h.Run([&] { BrowseRecords(h.con, h.store, h.buffer); }));
  EXPECT_EQ(
      h.Row(2),
      RowWith({{8, " 12-23-26 "}, {24, "   B R O W S E    R E C O R D S   "}, {64, " 09:05:07 "}}));
  EXPECT_EQ(h.Row(4), RowWith({{21, "Press <Enter> to Browse through Records"}}));
  EXPECT_EQ(h.Row(5), RowWith({{24, "Press <Esc> to return to Main Menu"}}));

  Harness esc;
  esc.OpenWith(ThreeGolfers());
  esc.keys.Key(keys::kEsc);
  EXPECT_TRUE(esc.Run([&] { BrowseRecords(esc.con, esc.store, esc.buffer); }));
  // Nothing left over means that the Esc was read, and that it alone was enough to return.
  EXPECT_EQ(esc.keys.Left(), 0u);
}

TEST(BrowseRecords, ShowsPositionOneInKeyOrderWithItsRowsExactly) {
  Harness h;
  h.OpenWith(ThreeGolfers());
  StartBrowsing(h);
  EXPECT_FALSE(h.Run([&] { BrowseRecords(h.con, h.store, h.buffer); }));
  EXPECT_EQ(h.Row(4), PositionRow(1, 3));
  EXPECT_EQ(h.Row(5), RowWith({{7, " (1)    Key Name: ADAMS"}, {55, " (2) Date: 01-01-26"}}));
  EXPECT_EQ(h.Row(6), RowWith({{7, " (3)   Last Name: Adams"}, {40, " (4) First Name: Al"}}));
  EXPECT_EQ(h.Row(7), RowWith({{7, " (5) Card Number: 1"}, {40, " (6) Total Scores to date: 2"}}));
  EXPECT_EQ(h.Row(19), RowWith({{7, "Current Handicap is: 15"}}));
  EXPECT_EQ(h.Row(21), RowWith({{15, "Press <PgUp> for Previous or <PgDn> for Next record"}}));
  EXPECT_EQ(h.Row(22), RowWith({{17, "Press <P> to Print, <M> to Mark, <U> to Unmark"}}));
  EXPECT_EQ(h.Row(23), RowWith({{31, "Press <ESC> to quit"}}));
  EXPECT_EQ(h.store.IndexPosition, 1);
  // The buffer holds the golfer on show, here element 1 of the list, because position 1 in key
  // order is the second record of the file.
  EXPECT_EQ(h.buffer, ThreeGolfers()[1]);
}

TEST(BrowseRecords, PageKeysWalkTheKeyOrderAndWrapAtBothEnds) {
  const std::string& dn = keys::kPageDown;
  const std::string& up = keys::kPageUp;
  struct Case {
    std::vector<std::string> presses;
    int position;
    const char* key;
  } cases[] = {
      {{dn}, 2, "BAKER"},
      {{dn, dn}, 3, "CARTER"},
      {{dn, dn, dn}, 1, "ADAMS"},  // past the end
      {{up}, 3, "CARTER"},         // before the start
      {{up, up}, 2, "BAKER"},
      {{up, up, up, up}, 3, "CARTER"},
      {{dn, "X"}, 2, "BAKER"},  // another key keeps the golfer and the numbers
      {{dn, keys::kEnter, keys::Function(1)}, 2, "BAKER"},
  };
  // Four times PgUp from position 1 goes 3, 2, 1 and 3 again, so the wrap is crossed twice.
  // IndexPosition is checked along with the screen, as the two must agree.
  for (const Case& c : cases) {
    Harness h;
    h.OpenWith(ThreeGolfers());
    StartBrowsing(h);
    for (const std::string& k : c.presses) h.keys.Key(k);
    EXPECT_FALSE(h.Run([&] { BrowseRecords(h.con, h.store, h.buffer); }));
    SCOPED_TRACE(c.key);
    EXPECT_EQ(h.Row(4), PositionRow(c.position, 3));
    EXPECT_EQ(KeyOnShow(h), Padded(c.key));
    EXPECT_EQ(h.store.IndexPosition, c.position);
  }
}

TEST(BrowseRecords, OnlyPageKeysClearTheWorkAreaBeforeTheRedraw) {
  // Keys that smudge a cell no redraw writes at the moment the second key is read.
  struct SmudgingKeys : ScriptedKeys {
    Screen* screen = nullptr;
    int polled = 0;
    std::string Poll() override {
      std::string key = ScriptedKeys::Poll();
      // Empty polls are not counted. The first key is the Enter of the start screen, so the second
      // is the one under test, and the smudge lands before BrowseRecords can act on it.
      if (!key.empty() && ++polled == 2) screen->At(4, 70).ch = '#';
      return key;
    }
  };
  for (const std::string& key : {keys::kPageDown, keys::kPageUp, std::string("X")}) {
    Harness h;
    // With a single golfer a page key wraps back to the same record, so the redraw writes the same
    // text and only the clearing can remove the smudge.
    h.OpenWith({MakeGolfer("ONLY", "Only", "One")});
    SmudgingKeys smudging;
    Console con{h.display, smudging, h.clock, h.printer};
    // The harness's own console reads h.keys, so a second one is built around the smudging keys;
    // its screen exists only once con does, hence the pointer is set here.
    smudging.screen = &con.screen;
    smudging.Key(keys::kEnter);
    smudging.Key(key);
    EXPECT_FALSE(h.Run([&] { BrowseRecords(con, h.store, h.buffer); }));
    const bool page = key != "X";
    EXPECT_EQ(con.screen.At(4, 70).ch, page ? ' ' : '#') << (page ? "page key" : "X");
    // Column 70 is index 69, well behind the end of the position text, so the rest of the row must
    // match unchanged.
    EXPECT_EQ(con.screen.RowText(4),
              PositionRow(1, 1).substr(0, 69) + (page ? " " : "#") + PositionRow(1, 1).substr(70));
    EXPECT_EQ(con.screen.RowText(5).substr(24, 30), Padded("ONLY"));
  }
}

TEST(BrowseRecords, MarkAndUnmarkWriteOnlyTheGolferOnShowWhichStaysOnShow) {
  const std::string before = GolfDatBytes(ThreeGolfers());
  GolferRecord marked = ThreeGolfers()[2];  // BAKER, record 3 of the file, position 2
  marked.Mark.Set("*");
  {
    Harness h;
    // The script ends on the message, which shows that the record is written before the message is
    // dismissed.
    Browse(h, ThreeGolfers(), {keys::kEnter, keys::kPageDown, "m"});
    EXPECT_EQ(h.Row(22), RowWith({{24, "Record is now marked for deletion"}}));
    ExpectOnlyRecordChanged(before, h.DataBytes(), 3, marked);
  }
  {
    Harness h;
    // The extra Enter dismisses the message; position, golfer and key help must come back as they
    // were.
    Browse(h, ThreeGolfers(), {keys::kEnter, keys::kPageDown, "M", keys::kEnter});
    EXPECT_EQ(h.Row(4), PositionRow(2, 3));
    EXPECT_EQ(KeyOnShow(h), Padded("BAKER"));
    EXPECT_EQ(h.Row(22), RowWith({{17, "Press <P> to Print, <M> to Mark, <U> to Unmark"}}));
  }
  {
    Harness h;
    Browse(h, ThreeGolfers(),
           {keys::kEnter, keys::kPageDown, "M", keys::kEnter, "u", keys::kEnter, keys::kEsc});
    EXPECT_EQ(h.keys.Left(), 0u);
    // Record number 0 stands for no change: unmarking has to restore the file byte for byte.
    ExpectOnlyRecordChanged(before, h.DataBytes(), 0);
  }
}

TEST(BrowseRecords, PrintsTheGolferOnShowAndRedrawsUnderThePrintTitle) {
  Harness h;
  Browse(h, ThreeGolfers(), {keys::kEnter, keys::kPageDown, "p", "2", keys::kEnter});
  ASSERT_EQ(h.printer.lines.size(), 9u);
  EXPECT_NE(h.printer.lines[4].find("(1)    Key Name: BAKER "), std::string::npos);
  EXPECT_EQ(h.con.screen.RowBytes(2).substr(0, 60),
            TitleRowStart("  B R O W S E  R E C O R D S  "));
  // After printing, the record is redrawn inside a frame, so only columns 6 to 75 are compared
  // with the unframed rows.
  EXPECT_EQ(Inside(h, 4), Inside(PositionRow(2, 3)));
  EXPECT_EQ(KeyOnShow(h), Padded("BAKER"));
  EXPECT_EQ(Inside(h, 21),
            Inside(RowWith({{15, "Press <PgUp> for Previous or <PgDn> for Next record"}})));
  ExpectOnlyRecordChanged(GolfDatBytes(ThreeGolfers()), h.DataBytes(), 0);
}

TEST(BrowseRecords, WithNoGolferAtThePositionNothingIsShownPrintedOrWritten) {
  {
    // Position stays at 1 although the count is 0, so the page keys must cope with having nowhere
    // to go.
    Harness h;  // an empty file: position 1 of 0 whatever is pressed
    Browse(h, {}, {keys::kEnter, keys::kPageUp, keys::kPageDown, "P", "M", "U", keys::kPageUp});
    EXPECT_EQ(h.Row(4), PositionRow(1, 0));
    for (int row = 5; row <= 19; ++row) EXPECT_EQ(h.Row(row), RowWith({})) << row;
    EXPECT_EQ(h.Row(22), RowWith({{17, "Press <P> to Print, <M> to Mark, <U> to Unmark"}}));
    EXPECT_TRUE(h.printer.lines.empty());
    EXPECT_EQ(h.DataBytes(), "");
  }
  {
    Harness h;  // another program replaced record 2 (BAKER) after the index was built
    h.OpenWith({MakeGolfer("ADAMS"), MakeGolfer("BAKER")});
    const std::string changed = GolfDatBytes({MakeGolfer("ADAMS"), MakeGolfer("ZED")});
    // Written after OpenWith, so the index still lists BAKER at position 2 while the record there
    // now says ZED. The golfer is then treated as absent, and the count of 2 still comes from the
    // index.
    WriteFileBytes(h.dir.File("GOLF.DAT"), changed);
    // The keys go to position 2, try P, M and U there, wrap to ADAMS at position 1 and wrap back
    // to 2. The blank rows thus also prove that ADAMS was cleared away.
    for (const std::string& k : {keys::kEnter, keys::kPageDown, std::string("P"), std::string("M"),
                                 std::string("U"), keys::kPageDown, keys::kPageUp})
      h.keys.Key(k);
    EXPECT_FALSE(h.Run([&] { BrowseRecords(h.con, h.store, h.buffer); }));
    EXPECT_EQ(h.Row(4), PositionRow(2, 2));
    for (int row = 5; row <= 19; ++row) EXPECT_EQ(h.Row(row), RowWith({})) << row;
    EXPECT_TRUE(h.printer.lines.empty());
    EXPECT_EQ(h.DataBytes(), changed);
    EXPECT_EQ(h.buffer.KeyName.Trimmed(), "ADAMS");  // the earlier golfer stays in the buffer
  }
}

// In key order ADAMS comes first, then the SMITH of record 1 and the SMITH of record 3, so equal
// keys keep their file order.
TEST(BrowseRecords, TwinKeyNamesFromAnOlderFileEachShowAndMarkTheirOwnRecord) {
  const std::vector<GolferRecord> twins = {MakeGolfer("SMITH", "Smith", "John"),
                                           MakeGolfer("ADAMS", "Adams", "Al"),
                                           MakeGolfer("SMITH", "Smith", "Jane")};
  {
    Harness h;
    Browse(h, twins, {keys::kEnter, keys::kPageDown});
    EXPECT_EQ(h.Row(6), RowWith({{7, " (3)   Last Name: Smith"}, {40, " (4) First Name: John"}}));
  }
  Harness h;
  // PgUp from position 1 wraps to 3, which is Jane. A lookup by key name alone could find John in
  // record 1, so the mark has to follow the position.
  Browse(h, twins, {keys::kEnter, keys::kPageUp, "M"});
  EXPECT_EQ(h.Row(4), PositionRow(3, 3));
  EXPECT_EQ(h.Row(6), RowWith({{7, " (3)   Last Name: Smith"}, {40, " (4) First Name: Jane"}}));
  GolferRecord jane = twins[2];
  jane.Mark.Set("*");
  ExpectOnlyRecordChanged(GolfDatBytes(twins), h.DataBytes(), 3, jane);
}
