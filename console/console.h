#pragma once
// The console: the screen model, the devices behind it, the printer and the console state
// the helpers share (LastKey, TooLong). Every screen is drawn and every key read through the
// procedures declared here and in entry.h, printer.h and standard_screen.h.
#include <chrono>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "console/printer.h"
#include "console/screen.h"

struct Console {
  Console(Display& display, KeySource& keys, Clock& clock, PrinterSink& printer_sink)
      : display(display), keys(keys), clock(clock), printer(printer_sink) {}

  Screen screen;
  Display& display;
  KeySource& keys;
  Clock& clock;
  Printer printer;

  // The key that ended the last WaitKey, upper-cased; never empty after a WaitKey.
  std::string LastKey;
  // Set by every CheckLength: the text passed was longer than allowed.
  bool TooLong = false;
  // Where the last line entry's typing ended on the screen: its row and its last column
  // (one before the first when nothing was typed). CheckLength wipes up to there.
  int EntryRow = 0;
  int EntryEnd = 0;
  // When ShowProgress last showed the screen.
  std::chrono::steady_clock::time_point progress_shown{};
};

void ClearScreen(Console& con);
void Locate(Console& con, int row, int column);
// The visibility-only form: 0 hides the cursor, 1 shows it, without moving it.
void LocateCursor(Console& con, int visible);
// Moves the cursor and sets its visibility and shape (scan lines start to stop; 0 to 13 is
// a block, 11 to 13 the normal shape).
void LocateShape(Console& con, int row, int column, int visible, int start_line,
                 int stop_line);
void SetColor(Console& con, int foreground, int background, int border);
// Writes a cp437 text at the cursor by the rules of Screen::Print.
void PrintText(Console& con, std::string_view text, Ending ending);
// Writes a value as a NumberField by the rules of PrintText.
void PrintNumber(Console& con, int value, Ending ending);
// The next key text or "" at once; shows the screen as it stands first.
std::string PollKey(Console& con);
// Blocks until a key arrives (showing the screen) and returns it; no clock is drawn.
std::string ReadKey(Console& con);
void Beep(Console& con);
// Shows the screen as it stands unless ShowProgress showed it less than a thirtieth of a
// second ago: rows that move with every step of long work are seen as it goes, without a
// terminal update per step. The caller shows the final state itself.
void ShowProgress(Console& con);
// "MM-DD-YYYY" and "HH:MM:SS" of the console's clock.
std::string TodayText(Console& con);
std::string ClockText(Console& con);
// "YYYY-MM-DD HH:MM:SS" of the console's clock: a time that sorts as text.
std::string TimestampText(Console& con);
