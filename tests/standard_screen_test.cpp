#include <gtest/gtest.h>

#include "console/entry_checks.h"
#include "console/standard_screen.h"
#include "tests/console_harness.h"

TEST(WaitKey, ShowsDateAndTimeAndUpperCasesTheKey) {
  ConsoleHarness h;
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
  ConsoleHarness h;
  const std::pair<int, int> cases[] = {{35, 23}, {36, 23}, {40, 21}, {27, 27}, {42, 20}};
  for (const auto& [length, column] : cases) {
    ClearScreen(h.con);
    CenterText(h.con, 2, std::string(static_cast<size_t>(length), 'x'));
    EXPECT_EQ(h.Row(2), RowWith({{column, std::string(static_cast<size_t>(length), 'x')}}))
        << length;
  }
}

TEST(CheckLength, WarnsInBlackOnWhiteThenLeavesBlackOnBlue) {
  ConsoleHarness h;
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
  ConsoleHarness h;
  EXPECT_FALSE(h.Run([&] { CheckLength(h.con, 5, 7, std::string(31, 'x'), 30); }));
  EXPECT_EQ(h.Row(23), RowWith({{20, " 30 characters max.  Press any key to continue"}}));
  EXPECT_EQ(h.con.screen.At(23, 20), (Cell{' ', 0, 7}));
}

TEST(ClearWorkArea, LeavesTheFrameWhole) {
  ConsoleHarness h;
  DrawFrame(h.con);
  ConsoleHarness reference;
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
    ConsoleHarness h;
    h.keys.Key(keys::kEsc);
    c.message(h.con);
    EXPECT_EQ(h.display.bells, 1);
    EXPECT_EQ(h.con.LastKey, keys::kEsc);
    EXPECT_EQ(h.Row(22), RowWith({{c.column22, c.row22}}));
    EXPECT_EQ(h.Row(23), RowWith({{c.column23, c.row23}}));
  }
}

TEST(StandardMessages, ScoreRangeWipesItselfAndTheScoreQuestion) {
  ConsoleHarness h;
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
