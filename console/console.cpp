/*
 * Free functions through which screens draw, read keys and tell the time. Drawing changes only the
 * screen model; the user sees it when PollKey, ReadKey or ShowProgress presents it, so work that
 * reads no key must present its own final state.
 */
#include "console/console.h"

#include <cstdio>

void ClearScreen(Console& con) { con.screen.Clear(); }

void Locate(Console& con, int row, int column) { con.screen.Locate(row, column); }

void LocateCursor(Console& con, int visible) { con.screen.cursor_visible = visible != 0; }

void LocateShape(Console& con, int row, int column, int visible, int start_line,
                 int stop_line) {
  con.screen.Locate(row, column);
  con.screen.cursor_visible = visible != 0;
  con.screen.cursor_block = start_line == 0 && stop_line >= 7;
}

// The masks keep 16 foregrounds but 8 backgrounds, so background 9 becomes 1.
void SetColor(Console& con, int foreground, int background, int border) {
  con.screen.fg = static_cast<uint8_t>(foreground & 15);
  con.screen.bg = static_cast<uint8_t>(background & 7);
  con.screen.border = static_cast<uint8_t>(border & 15);
}

void PrintText(Console& con, std::string_view text, Ending ending) {
  con.screen.Print(text, ending);
}

void PrintNumber(Console& con, int value, Ending ending) {
  con.screen.Print(NumberField(value), ending);
}

std::string PollKey(Console& con) {
  con.display.Present(con.screen);
  return con.keys.Poll();
}

// Each pass presents the screen again, at the latest after a one-second wait; an empty poll is
// never returned.
std::string ReadKey(Console& con) {
  for (;;) {
    std::string key = PollKey(con);
    if (!key.empty()) return key;
    con.keys.Wait(1000);
  }
}

void Beep(Console& con) { con.display.Bell(); }

void ShowProgress(Console& con) {
  constexpr auto kInterval = std::chrono::milliseconds(33);
  const auto now = std::chrono::steady_clock::now();
  // With calls at 0, 20 and 40 ms, the second is dropped and the third shown, as the time is noted
  // only on showing.
  if (now - con.progress_shown < kInterval) return;
  con.progress_shown = now;
  con.display.Present(con.screen);
}

std::string TodayText(Console& con) {
  const LocalTime t = con.clock.Now();
  char text[16];
  // The remainders hold each field to its width, so the ten characters and the terminator fit.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100,
                t.year % 10000);
  return text;
}

std::string ClockText(Console& con) {
  const LocalTime t = con.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                t.second % 100);
  return text;
}

std::string TimestampText(Console& con) {
  const LocalTime t = con.clock.Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year % 10000,
                t.month % 100, t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}
