#include <gtest/gtest.h>

#include "app/program.h"
#include "console/entry_checks.h"
#include "console/standard_screen.h"
#include "tests/test_support.h"

namespace {
// A row inside the frame: its sides at columns 5 and 76 and the given texts.
std::string Sides(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string cp(80, ' ');
  cp[4] = cp[75] = '\xB3';
  for (const auto& [column, text] : items) {
    const std::string t = Utf8ToCp437(text);
    for (size_t i = 0; i < t.size(); ++i) cp[column - 1 + i] = t[i];
  }
  return Cp437ToUtf8(cp);
}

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
  const std::string top = "╔" + Repeat("═", 40) + "╗";
  const std::string bottom = "╚" + Repeat("═", 40) + "╝";
  const std::string edge14 = Repeat("─", 14);
  EXPECT_EQ(h.Row(1), RowWith({{20, top}}));
  EXPECT_EQ(h.Row(2), RowWith({{5, "┌" + edge14 + "╢"},
                               {23, "     G O L F   H A N D I C A P     "},
                               {61, "╟" + edge14 + "┐"}}));
  EXPECT_EQ(h.Row(3), Sides({{20, bottom}}));
  EXPECT_EQ(h.Row(4), Sides({{20, "There are currently 2 records in the file"}}));
  EXPECT_EQ(h.Row(5), Sides({{28, "Enter a Selection (1 - 7)"}}));
  EXPECT_EQ(h.Row(6), Sides({{30, "Or press <Esc> to quit"}}));
  EXPECT_EQ(h.Row(7), Sides({}));
  EXPECT_EQ(h.Row(8), Sides({}));
  EXPECT_EQ(h.Row(9), Sides({{20, "1 - Add new Golfers to the data files"}}));
  EXPECT_EQ(h.Row(10), Sides({{20, "2 - Browse, print/mark/unmark a golfer's records"}}));
  EXPECT_EQ(h.Row(11), Sides({{20, "3 - Change a golfer's records or add scores"}}));
  EXPECT_EQ(h.Row(12), Sides({{20, "4 - Correct scores or course ratings"}}));
  EXPECT_EQ(h.Row(13), Sides({{20, "5 - Print All Records"}}));
  EXPECT_EQ(h.Row(14), Sides({{20, "6 - View, print/mark/unmark a golfer's record"}}));
  EXPECT_EQ(h.Row(15), Sides({{20, "7 - Delete a marked golf record"}}));
  EXPECT_EQ(h.Row(20), RowWith({{5, "└" + Repeat("─", 70) + "┘"}}));
}

TEST(MainMenu, EscClosesTheDataFileAndClearsTheScreen) {
  Harness h;
  h.OpenWith({});
  h.keys.Key(keys::kEsc);
  ASSERT_TRUE(h.Run([&] { MainMenu(h.con, h.store, h.buffer, h.lists); }));
  EXPECT_EQ(h.store.fd, -1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.Row(r), std::string(80, ' ')) << r;
}

TEST(MainMenu, AWrongKeyBeepsAndTheNextKeyOnlyDismissesTheMessage) {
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
    EXPECT_NE(again.store.fd, -1);
    EXPECT_EQ(again.Row(22), std::string(80, ' '));
    EXPECT_EQ(again.Row(4), Sides({{20, "There are currently 0 records in the file"}}));
  }
}

TEST(WaitKey, ShowsDateAndTimeAndUpperCasesTheKey) {
  Harness h;
  DrawFrame(h.con);
  h.keys.Key("q");
  WaitKey(h.con);
  EXPECT_EQ(h.con.LastKey, "Q");
  EXPECT_EQ(h.con.screen.RowBytes(2).substr(7, 10), " 12-23-26 ");
  EXPECT_EQ(h.con.screen.RowBytes(2).substr(63, 10), " 09:05:07 ");
  EXPECT_EQ(h.con.screen.row, 3);
  EXPECT_EQ(h.con.screen.column, 1);
  EXPECT_TRUE(h.con.screen.cursor_visible);
  h.keys.Key(keys::kPageDown);
  WaitKey(h.con);
  EXPECT_EQ(h.con.LastKey, std::string("\0Q", 2));
  h.keys.Key(keys::kEnter);
  WaitKey(h.con);
  EXPECT_EQ(h.con.LastKey, "\r");
}

TEST(WaitKey, SleepsBetweenSecondsInsteadOfSpinning) {
  // The clock runs while no key is waiting: each wait asks the key source to sleep until the
  // next second, so the time on the screen follows the clock.
  struct TickingKeys : ScriptedKeys {
    FixedClock* clock = nullptr;
    int waits = 0;
    void Wait(int ms) override {
      EXPECT_EQ(ms, 1000 - clock->now.millisecond);
      ++waits;
      clock->now.second += 1;
      clock->now.millisecond = 0;
      if (waits == 3) Key("x");
    }
  } keys;
  FixedClock clock;
  clock.now.millisecond = 250;
  keys.clock = &clock;
  NullDisplay display;
  MemoryPrinterSink sink;
  Console con(display, keys, clock, sink);
  WaitKey(con);
  EXPECT_EQ(keys.waits, 3);
  EXPECT_EQ(con.screen.RowBytes(2).substr(63, 10), " 09:05:10 ");
  EXPECT_EQ(con.LastKey, "X");
}

TEST(CenterText, LeansLeftWhenItCannotBeExact) {
  Harness h;
  const std::pair<int, int> cases[] = {{35, 23}, {36, 23}, {40, 21}, {27, 27}, {42, 20}};
  for (const auto& [length, column] : cases) {
    ClearScreen(h.con);
    CenterText(h.con, 2, std::string(static_cast<size_t>(length), 'x'));
    EXPECT_EQ(h.Row(2), RowWith({{column, std::string(static_cast<size_t>(length), 'x')}}))
        << length;
  }
}

TEST(CheckLength, WarnsInBlackOnWhiteThenLeavesBlackOnBlue) {
  Harness h;
  Locate(h.con, 5, 7);
  PrintText(h.con, "typed entry", Ending::NewLine);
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
  ClearScreen(h.con);
  EXPECT_EQ(h.con.screen.At(12, 40), (Cell{' ', 0, 1}));
}

TEST(CheckLength, TheWarningNamesTheMaximum) {
  Harness h;
  EXPECT_FALSE(h.Run([&] { CheckLength(h.con, 5, 7, std::string(31, 'x'), 30); }));
  EXPECT_EQ(h.Row(23), RowWith({{20, " 30 characters max.  Press any key to continue"}}));
  EXPECT_EQ(h.con.screen.At(23, 20), (Cell{' ', 0, 7}));
}

TEST(ClearWorkArea, LeavesTheFrameWhole) {
  Harness h;
  DrawFrame(h.con);
  Harness reference;
  DrawFrame(reference.con);
  for (int r = 4; r <= 23; ++r) {
    if (r == 20) continue;
    Locate(h.con, r, 1);
    PrintText(h.con, std::string(4, '#'), Ending::Continue);
    Locate(h.con, r, 6);
    PrintText(h.con, std::string(70, '#'), Ending::Continue);
    if (r >= 21) {
      Locate(h.con, r, 1);
      PrintText(h.con, std::string(79, '#'), Ending::Continue);
    }
  }
  ClearWorkArea(h.con);
  for (int r = 4; r <= 19; ++r) {
    EXPECT_EQ(h.Row(r).substr(0, 4), "####") << r;  // outside the frame nothing changes
  }
  for (int r = 20; r <= 23; ++r) EXPECT_EQ(h.Row(r), reference.Row(r)) << r;
  EXPECT_EQ(h.con.screen.At(10, 5).ch, 0xB3);
  EXPECT_EQ(h.con.screen.At(10, 76).ch, 0xB3);
  EXPECT_EQ(h.con.screen.At(10, 6).ch, ' ');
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
    Harness h;
    h.keys.Key(keys::kEsc);
    c.message(h.con);
    EXPECT_EQ(h.display.bells, 1);
    EXPECT_EQ(h.con.LastKey, keys::kEsc);
    EXPECT_EQ(h.Row(22), RowWith({{c.column22, c.row22}}));
    EXPECT_EQ(h.Row(23), RowWith({{c.column23, c.row23}}));
  }
}

TEST(StandardMessages, ScoreRangeWipesItselfAndTheScoreQuestion) {
  Harness h;
  Locate(h.con, 8, 1);
  PrintText(h.con, std::string(50, 'q'), Ending::NewLine);
  EXPECT_FALSE(h.Run([&] { MsgScoreRange(h.con); }));
  EXPECT_EQ(h.Row(22), RowWith({{20, " You must enter a number between 1 and 20 "}}));
  EXPECT_EQ(h.Row(23), RowWith({{20, "        Press any key to continue         "}}));
  h.keys.Key("x");
  MsgScoreRange(h.con);
  EXPECT_EQ(h.Row(22), std::string(80, ' '));
  EXPECT_EQ(h.Row(23), std::string(80, ' '));
  EXPECT_EQ(h.Row(8), RowWith({{1, "qqqqqq"}, {37, std::string(14, 'q')}}));
}
