/*
 * Checks the standard screen's shared pieces: waiting for a key while row 2 shows date and time,
 * centring a text, and clearing the work area inside the frame. Keys and clock are test doubles,
 * so a wait ends on a scripted key and the time shown is known in advance.
 */
#include <gtest/gtest.h>

#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "tests/console_harness.h"

TEST(WaitKey, ShowsDateAndTimeAndUpperCasesTheKey) {
  ConsoleHarness h;
  DrawFrame(h.con);
  h.keys.Key("q");
  WaitKey(h.con);
  EXPECT_EQ(h.con.LastKey, "Q");
  // substr counts from 0, so this is columns 8 to 17.
  EXPECT_EQ(h.con.screen.RowBytes(2).substr(7, 10), " 12-23-26 ");
  EXPECT_EQ(h.con.screen.RowBytes(2).substr(63, 10), " 09:05:07 ");
  EXPECT_EQ(h.con.screen.row, 3);
  EXPECT_EQ(h.con.screen.column, 1);
  EXPECT_TRUE(h.con.screen.cursor_visible);
  h.keys.Key(keys::kPageDown);
  WaitKey(h.con);
  // Page Down arrives as two characters, a zero byte and Q. The length must be given, because a
  // plain literal would end at the zero byte.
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
      // Starting at 250 ms the first wait must be 750 ms; the later ones are 1000, since each wait
      // resets the milliseconds to 0.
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
  // 36 characters leave 44 blanks, 22 on each side, so the text starts at 23. With 35 the odd
  // blank goes to the right, and the start is 23 again.
  const std::pair<int, int> cases[] = {{35, 23}, {36, 23}, {40, 21}, {27, 27}, {42, 20}};
  for (const auto& [length, column] : cases) {
    ClearScreen(h.con);
    CenterText(h.con, 2, std::string(static_cast<size_t>(length), 'x'));
    EXPECT_EQ(h.Row(2), RowWith({{column, std::string(static_cast<size_t>(length), 'x')}}))
        << length;
  }
}

TEST(ClearWorkArea, LeavesTheFrameWhole) {
  ConsoleHarness h;
  DrawFrame(h.con);
  ConsoleHarness reference;
  DrawFrame(reference.con);
  for (int r = 4; r <= 23; ++r) {
    if (r == 20) continue;
    Locate(h.con, r, 1);
    // Columns 1 to 4 and 6 to 75 are filled, which spares the frame's sides at columns 5 and 76.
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
  // These rows must equal those of a freshly drawn frame, so the hashes on rows 21 to 23 have to
  // be gone.
  for (int r = 20; r <= 23; ++r) EXPECT_EQ(h.Row(r), reference.Row(r)) << r;
  EXPECT_EQ(h.con.screen.At(10, 5).ch, 0xB3);
  EXPECT_EQ(h.con.screen.At(10, 76).ch, 0xB3);
  EXPECT_EQ(h.con.screen.At(10, 6).ch, ' ');
}
