/*
 * Compares the main menu with its exact screen rows and checks how it answers Esc and wrong keys.
 * Keys are queued in the harness before MainMenu runs; Run returns true when the menu ends by
 * itself and false when it is left waiting for another key. The state of store.fd tells whether
 * the menu has quit, since leaving it closes the data file.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "tests/frame_rows.h"
#include "tests/test_support.h"

namespace {
// Takes a string rather than a char because a box-drawing character is several bytes in UTF-8.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
}  // namespace

TEST(MainMenu, DrawsRowsOneToFifteenExactly) {
  Harness h;
  h.OpenWith({MakeGolfer("A"), MakeGolfer("B")});
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(h.Run([&] { MainMenu(h.con, h.store, h.buffer, h.lists); }));
  // Esc clears the screen on the way out; draw the menu again to look at it.
  DrawMainMenu(h.con, h.store);
  // One corner, 40 bars and another corner make 42 columns, 20 to 61. The pieces of row 2 meet
  // this box: the left one fills columns 5 to 20, the right one 61 to 76.
  const std::string top = "╔" + Repeat("═", 40) + "╗";
  const std::string bottom = "╚" + Repeat("═", 40) + "╝";
  const std::string edge14 = Repeat("─", 14);
  EXPECT_EQ(h.Row(1), RowWith({{20, top}}));
  EXPECT_EQ(h.Row(2), RowWith({{5, "┌" + edge14 + "╢"},
                               {23, "     G O L F   H A N D I C A P     "},
                               {61, "╟" + edge14 + "┐"}}));
  EXPECT_EQ(h.Row(3), FrameRow({{20, bottom}}));
  EXPECT_EQ(h.Row(4), FrameRow({{20, "There are currently 2 records in the file"}}));
  EXPECT_EQ(h.Row(5), FrameRow({{28, "Enter a Selection (1 - 7)"}}));
  EXPECT_EQ(h.Row(6), FrameRow({{30, "Or press <Esc> to quit"}}));
  EXPECT_EQ(h.Row(7), FrameRow({}));
  EXPECT_EQ(h.Row(8), FrameRow({}));
  EXPECT_EQ(h.Row(9), FrameRow({{20, "1 - Add new Golfers to the data files"}}));
  EXPECT_EQ(h.Row(10), FrameRow({{20, "2 - Browse, print/mark/unmark a golfer's records"}}));
  EXPECT_EQ(h.Row(11), FrameRow({{20, "3 - Change a golfer's records or add scores"}}));
  EXPECT_EQ(h.Row(12), FrameRow({{20, "4 - Correct scores or course ratings"}}));
  EXPECT_EQ(h.Row(13), FrameRow({{20, "5 - Print All Records"}}));
  EXPECT_EQ(h.Row(14), FrameRow({{20, "6 - View, print/mark/unmark a golfer's record"}}));
  EXPECT_EQ(h.Row(15), FrameRow({{20, "7 - Delete a marked golf record"}}));
  EXPECT_EQ(h.Row(20), RowWith({{5, "└" + Repeat("─", 70) + "┘"}}));
}

TEST(MainMenu, EscClosesTheDataFileAndClearsTheScreen) {
  Harness h;
  h.OpenWith({});
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(h.Run([&] { MainMenu(h.con, h.store, h.buffer, h.lists); }));
  // A descriptor of -1 stands for a closed file.
  EXPECT_EQ(h.store.fd, -1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.Row(r), std::string(80, ' ')) << r;
}

TEST(MainMenu, AWrongKeyBeepsAndTheNextKeyOnlyDismissesTheMessage) {
  // The keys cover letters, keys without a character, Enter, and "8", the first digit past the
  // menu's 1 to 7.
  for (const std::string& wrong : {std::string("a"), std::string("Z"), keys::kPageDown,
                                   keys::Function(1), keys::kEnter, std::string("8")}) {
    Harness h;
    h.OpenWith({});
    h.keys.Key(wrong);
    EXPECT_FALSE(h.Run([&] { MainMenu(h.con, h.store, h.buffer, h.lists); }));
    EXPECT_EQ(h.display.bells, 1);
    EXPECT_EQ(h.Row(22), RowWith({{20, " Wrong Number ! Press any key to continue "}}));

    Harness again;
    again.OpenWith({});
    again.keys.Key(wrong);
    again.keys.Key(keys::kEsc);  // dismisses the message, does not quit
    EXPECT_FALSE(again.Run([&] { MainMenu(again.con, again.store, again.buffer, again.lists); }));
    // Had the Esc quit the menu, the file would be closed; it is still open, and Run returned
    // false because the menu wants its next key.
    EXPECT_NE(again.store.fd, -1);
    EXPECT_EQ(again.Row(22), std::string(80, ' '));
    EXPECT_EQ(again.Row(4), FrameRow({{20, "There are currently 0 records in the file"}}));
  }
}
