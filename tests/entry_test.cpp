/*
 * Checks how typed lines become numbers and text, and what the screen shows while they are typed.
 * ParseNumberEntry is tested alone on a table; the other tests run EnterNumber, EnterText and
 * EnterLine on a ConsoleHarness. Keys are queued first, because the entry call itself consumes
 * them up to the Enter or Esc that ends it. The assertions then compare the returned text with the
 * rows, cursor and bell count left in the harness.
 */
#include <gtest/gtest.h>

#include "console/entry.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "tests/console_harness.h"
#include "tests/frame_rows.h"
#include "text/cp437.h"

// A refused line has no value, and overflow tells the two refusals apart: 32768 is a number
// outside -32768 to 32767 and sets it, while "12a" is no number and leaves it false. An empty or
// blank line counts as 0.
TEST(ParseNumberEntry, AcceptsOneSignAndDigitsWithinSixteenBits) {
  struct Case {
    const char* line;
    std::optional<int> value;
    bool overflow;
  };
  const Case cases[] = {
      {"", 0, false},          {"   ", 0, false},      {" 42 ", 42, false},
      {"-32768", -32768, false}, {"+7", 7, false},     {"32767", 32767, false},
      {"32768", {}, true},     {"-32769", {}, true},   {"99999999999999999999", {}, true},
      {"12a", {}, false},      {"1,2", {}, false},     {"1 2", {}, false},
      {"-", {}, false},        {"+-1", {}, false},     {"1.5", {}, false},
  };
  for (const Case& c : cases) {
    const NumberParse p = ParseNumberEntry(c.line);
    EXPECT_EQ(p.value.has_value(), c.value.has_value()) << c.line;
    // Both sides are tested so that a mismatch is reported by the check above instead of reading
    // an empty optional.
    if (c.value && p.value) {
      EXPECT_EQ(*p.value, *c.value) << c.line;
    }
    EXPECT_EQ(p.overflow, c.overflow) << c.line;
  }
}

// Only the first prompt stands at column 7; each repeat starts at column 1 below the message.
// 40000 takes an extra row, as Overflow comes before Redo from start.
TEST(EnterNumber, RefusesWithRedoFromStartAndAsksAgainBelow) {
  ConsoleHarness h;
  Locate(h.con, 5, 7);
  h.keys.Line("12a");
  h.keys.Line("40000");
  h.keys.Line("-17");
  EXPECT_EQ(EnterNumber(h.con, "Card:", true), -17);
  EXPECT_EQ(h.Row(5), RowWith({{7, "Card:? 12a"}}));
  EXPECT_EQ(h.Row(6), RowWith({{1, "Redo from start"}}));
  EXPECT_EQ(h.Row(7), RowWith({{1, "Card:? 40000"}}));
  EXPECT_EQ(h.Row(8), RowWith({{1, "Overflow"}}));
  EXPECT_EQ(h.Row(9), RowWith({{1, "Redo from start"}}));
  EXPECT_EQ(h.Row(10), RowWith({{1, "Card:? -17"}}));
  // Six rows were used, 5 to 10, so the cursor rests at the start of row 11.
  EXPECT_EQ(h.con.screen.row, 11);
  EXPECT_EQ(h.con.screen.column, 1);
}

TEST(EnterNumber, EmptyLineIsZero) {
  ConsoleHarness h;
  h.keys.Line("");
  EXPECT_EQ(EnterNumber(h.con, "N", false), 0);
}

// The refused line uses up the first queued entry, and the second comes back without its outer
// blanks. EnterLine returns comma, quotes and trailing blank unchanged.
TEST(EnterText, RefusesACommaButEnterLineKeepsItWhole) {
  ConsoleHarness h;
  h.keys.Line("Smith, John");
  h.keys.Line("  Smith  ");
  EXPECT_EQ(EnterText(h.con, "Name", true), "Smith");
  EXPECT_EQ(h.Row(2), RowWith({{1, "Redo from start"}}));
  h.keys.Line("Smith, \"John\" ");
  EXPECT_EQ(EnterLine(h.con, "Name "), "Smith, \"John\" ");
}

TEST(EnterLine, BackspaceAndEscCorrectTheLine) {
  ConsoleHarness h;
  Locate(h.con, 3, 10);
  h.keys.Type("ABX");
  h.keys.Key(keys::kBackspace);
  h.keys.Type("C");
  h.keys.Key(keys::kPageDown);  // extended keys mean nothing in a line
  h.keys.Key(keys::kEnter);
  EXPECT_EQ(EnterLine(h.con, ">"), "ABC");
  EXPECT_EQ(h.Row(3), RowWith({{10, ">ABC"}}));

  // By default Esc empties the line and the entry goes on, so no trace of WRONG may remain on the
  // row.
  Locate(h.con, 5, 10);
  h.keys.Type("WRONG");
  h.keys.Key(keys::kEsc);
  h.keys.Line("OK");
  EXPECT_EQ(EnterLine(h.con, ">"), "OK");
  EXPECT_EQ(h.Row(5), RowWith({{10, ">OK"}}));
}

TEST(EnterLine, EscCanCancelTheEntry) {
  ConsoleHarness h;
  h.keys.Type("AB");
  h.keys.Key(keys::kEsc);
  EXPECT_THROW(EnterLine(h.con, ">", EscInEntry::Cancel), EntryCancelled);
}

// The prompt takes column 75, leaving 76 to 80 for ABCDE; F, G and H each ring the bell and are
// dropped.
TEST(EnterLine, TypingStopsAtColumn80WithTheBell) {
  ConsoleHarness h;
  Locate(h.con, 4, 75);
  h.keys.Line("ABCDEFGH");
  EXPECT_EQ(EnterLine(h.con, ">"), "ABCDE");
  EXPECT_EQ(h.Row(4), RowWith({{75, ">ABCDE"}}));
  EXPECT_EQ(h.display.bells, 3);
  EXPECT_EQ(h.con.screen.row, 5);
}

TEST(EnterLine, EditingKeysMoveInsertAndDeleteWithinTheLine) {
  struct Case {
    std::vector<std::string> keys;
    std::string line;
  };
  const std::string ctrl_u(1, '\x15');
  // Keys are listed one per element, and the line holds CP437 bytes, where \x81 is ü. The third
  // and fourth cases press keys at the ends of the line, where they must change nothing: the
  // second Backspace in "b" has nothing to its left.
  const Case cases[] = {
      // "Muller" to "Müller": Home, Right, Delete the u, type ü.
      {{"M", "u", "l", "l", "e", "r", keys::kHome, keys::kRight, keys::kDelete, "\x81"},
       "M\x81ller"},
      {{"a", "c", keys::kLeft, "b", keys::kEnd, "d"}, "abcd"},
      {{"a", "b", keys::kLeft, keys::kBackspace, keys::kBackspace}, "b"},
      {{"a", keys::kRight, keys::kDelete, keys::kHome, keys::kLeft, "z"}, "za"},
      {{"x", "y", ctrl_u, "o", "k"}, "ok"},
  };
  for (const Case& c : cases) {
    ConsoleHarness h;
    Locate(h.con, 5, 7);
    for (const std::string& key : c.keys) h.keys.Key(key);
    h.keys.Key(keys::kEnter);
    EXPECT_EQ(EnterLine(h.con, ">"), c.line) << c.line;
    EXPECT_EQ(h.Row(5), RowWith({{7, ">" + Cp437ToUtf8(c.line)}})) << c.line;
  }
}

// BCDE fills columns 76 to 79, so one insertion reaches column 80 and the next would push E past
// it.
TEST(EnterLine, InsertingKeepsTheLineWithinColumn80) {
  ConsoleHarness h;
  Locate(h.con, 4, 75);
  h.keys.Type("BCDE");
  h.keys.Key(keys::kHome);
  h.keys.Type("AZ");  // A goes in; Z finds no room and gets the bell
  h.keys.Key(keys::kEnter);
  EXPECT_EQ(EnterLine(h.con, ">"), "ABCDE");
  EXPECT_EQ(h.Row(4), RowWith({{75, ">ABCDE"}}));
  EXPECT_EQ(h.display.bells, 1);
}

// The entry tells how far its typing reached on the row, also where Backspace, Esc or
// Ctrl+U took it back since, so that a refused entry's wipe draws the frame's right side
// again wherever the typing covered it.
TEST(EnterLine, TellsTheFarthestColumnTheTypingReached) {
  struct Case {
    int typed;
    std::vector<std::string> then;
    int end;  // the column EntryEnd names
  };
  const std::string ctrl_u(1, '\x15');
  // The prompt is 18 characters from column 7, so typing starts at column 25 and reaches 24 +
  // typed: 56 characters end at 80, and six Backspaces afterwards leave that at 80.
  const Case cases[] = {
      {56, {6, keys::kBackspace}, 80},
      {52, {keys::kHome, keys::kDelete, keys::kDelete}, 76},
      {56, {keys::kEsc, "a", "b"}, 80},
      {53, {ctrl_u}, 77},
      {40, {keys::kBackspace}, 64},
      {0, {}, 24},  // nothing typed: one before the first column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed " + std::to_string(c.typed) + ", end " + std::to_string(c.end));
    ConsoleHarness h;
    DrawFrame(h.con);
    h.keys.Type(std::string(static_cast<size_t>(c.typed), 'x'));
    for (const std::string& key : c.then) h.keys.Key(key);
    h.keys.Key(keys::kEnter);
    h.keys.Key("k");  // ends the length warning
    ASSERT_TRUE(h.Run([&] {
      Locate(h.con, 5, 7);
      const std::string text = EnterLine(h.con, " (1)    Key Name: ");
      EXPECT_EQ(h.con.EntryRow, 5);
      EXPECT_EQ(h.con.EntryEnd, c.end);
      // With a limit of 0 and the added "-", even an empty entry is too long, so the warning and
      // its wipe run in each case.
      CheckLength(h.con, 5, 7, text + "-", 0);
    }));
    // The wipe must leave a bare frame row, including the right side that 56 typed characters had
    // covered.
    EXPECT_EQ(h.Row(5), FrameRow({}));
  }
}
