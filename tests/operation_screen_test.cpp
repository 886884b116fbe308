/*
 * Checks the length warning and the standard messages that the entry screens share. Entries are
 * drawn or typed first, then the message routine is called with a key queued to end it, or without
 * one so that the message stays up to be read. Rows are compared as text and single cells with
 * their colours, because the warning changes the console's colours and leaves them changed.
 */
#include "console/operation_screen.h"

#include <gtest/gtest.h>

#include "console/entry.h"
#include "console/standard_screen.h"
#include "tests/console_harness.h"
#include "tests/frame_rows.h"

TEST(CheckLength, WarnsInBlackOnWhiteThenLeavesBlackOnBlue) {
  ConsoleHarness h;
  Locate(h.con, 5, 7);
  PrintText(h.con, "typed entry", Ending::NewLine);
  // Thirty characters are still allowed, so there is no bell and no wait, and no key needs to be
  // queued; 31 is the first length that warns.
  CheckLength(h.con, 5, 7, std::string(30, 'x'), 30);
  EXPECT_FALSE(h.con.TooLong);
  EXPECT_EQ(h.display.bells, 0);

  h.keys.Key("k");
  ASSERT_TRUE(h.Run([&] { CheckLength(h.con, 5, 7, std::string(31, 'x'), 30); }));
  EXPECT_TRUE(h.con.TooLong);
  EXPECT_EQ(h.display.bells, 1);
  EXPECT_EQ(h.con.LastKey, "K");
  EXPECT_EQ(h.Row(5), std::string(80, ' '));
  EXPECT_EQ(h.Row(23), std::string(80, ' '));
  EXPECT_EQ(h.con.screen.At(5, 7), (Cell{' ', 0, 1}));
  // Clearing uses the current colours, so a cell far from the warning shows that black on blue is
  // what later output gets.
  ClearScreen(h.con);
  EXPECT_EQ(h.con.screen.At(12, 40), (Cell{' ', 0, 1}));
}

TEST(CheckLength, TheWarningNamesTheMaximum) {
  ConsoleHarness h;
  EXPECT_FALSE(h.Run([&] { CheckLength(h.con, 5, 7, std::string(31, 'x'), 30); }));
  EXPECT_EQ(h.Row(23), RowWith({{20, " 30 characters max.  Press any key to continue"}}));
  EXPECT_EQ(h.con.screen.At(23, 20), (Cell{' ', 0, 7}));
}

// An entry may run on to column 80, over the frame's right side: the warning's wipe takes
// everything typed and draws the side again, and touches nothing else of the row.
TEST(CheckLength, WipesAllThatWasTypedAndMendsTheFrame) {
  // The first prompt has 18 characters, so from column 7 the typing starts at column 25: 56
  // characters end at column 80, 52 at column 76 and 40 at column 64.
  struct Case {
    int row, column;
    const char* prompt;
    int typed;  // characters typed after the prompt
    bool framed;
  } cases[] = {
      {5, 7, " (1)    Key Name: ", 56, true},   // to column 80
      {5, 7, " (1)    Key Name: ", 52, true},   // to column 76, just the side
      {5, 7, " (1)    Key Name: ", 40, true},   // inside the frame
      {6, 40, " (4) First Name: ", 24, true},   // to column 80 from the right half
      {22, 7, "(1) New Key Name: ", 56, false}, // below the frame
      {5, 78, "", 3, true},                     // a column past the side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " typed " +
                 std::to_string(c.typed));
    ConsoleHarness h;
    DrawFrame(h.con);
    const Cell side = h.con.screen.At(c.row, 76);
    h.keys.Line(std::string(static_cast<size_t>(c.typed), 'x'));
    h.keys.Key("k");
    ASSERT_TRUE(h.Run([&] {
      Locate(h.con, c.row, c.column);
      const std::string text = EnterLine(h.con, c.prompt);
      // A maximum of 1 makes each case too long, whatever its typed length, so the warning and its
      // wipe run each time.
      CheckLength(h.con, c.row, c.column, text, 1);
    }));
    EXPECT_TRUE(h.con.TooLong);
    EXPECT_EQ(h.Row(c.row), c.framed ? FrameRow({}) : RowWith({}));
    // The sum is the column after the last one typed, so 76 or less means the side at column 76
    // was not reached: 7 + 18 + 40 = 65 is checked, 7 + 18 + 52 = 77 is not. The whole cell is
    // compared, since a side drawn again could differ in colour alone.
    if (c.framed && c.column + static_cast<int>(std::string(c.prompt).size()) + c.typed <= 76) {
      EXPECT_EQ(h.con.screen.At(c.row, 76), side);  // not typed over: not drawn again
    }
  }
  // Columns beyond the screen are safe: nothing to wipe.
  ConsoleHarness far;
  far.keys.Key("k");
  ASSERT_TRUE(far.Run([&] { CheckLength(far.con, 5, 90, "abc", 2); }));
  EXPECT_EQ(far.Row(5), RowWith({}));
}

TEST(StandardMessages, ShowTheirRowsAndWait) {
  struct Case {
    void (*message)(Console&);
    const char* row22;
    int column22;
    const char* row23;
    int column23;
  };
  const Case cases[] = {
      {MsgNeedKeyName, " You MUST enter a Key Name ", 27, " Press any key to continue ", 27},
      {MsgKeyNotFound, "     Key Name not found    ", 27, " Press any key to continue ", 27},
  };
  for (const Case& c : cases) {
    ConsoleHarness h;
    h.keys.Key(keys::kEsc);
    c.message(h.con);
    EXPECT_EQ(h.display.bells, 1);
    // The key that ends the message stays in LastKey, where the caller can look at it.
    EXPECT_EQ(h.con.LastKey, keys::kEsc);
    EXPECT_EQ(h.Row(22), RowWith({{c.column22, c.row22}}));
    EXPECT_EQ(h.Row(23), RowWith({{c.column23, c.row23}}));
  }
}

TEST(StandardMessages, ScoreRangeWipesItselfAndTheScoreQuestion) {
  ConsoleHarness h;
  Locate(h.con, 8, 1);
  // The q's fill columns 1 to 50, so the edges of the wipe can be seen.
  PrintText(h.con, std::string(50, 'q'), Ending::NewLine);
  EXPECT_FALSE(h.Run([&] { MsgScoreRange(h.con); }));
  EXPECT_EQ(h.Row(22), RowWith({{20, " You must enter a number between 1 and 20 "}}));
  EXPECT_EQ(h.Row(23), RowWith({{20, "        Press any key to continue         "}}));
  h.keys.Key("x");
  MsgScoreRange(h.con);
  EXPECT_EQ(h.Row(22), std::string(80, ' '));
  EXPECT_EQ(h.Row(23), std::string(80, ' '));
  // Six q's, a gap of 30 and 14 more make the 50 again: only columns 7 to 36, where the question
  // stands, are blanked.
  EXPECT_EQ(h.Row(8), RowWith({{1, "qqqqqq"}, {37, std::string(14, 'q')}}));
}
