/*
 * Draws the shared frame, its title box and centred lines through Locate and PrintText, and runs
 * the key wait. Both box styles go through one routine that differs only in glyphs and endings.
 * WaitKey loops over polling, redrawing the date and time, presenting the screen and sleeping, and
 * hands the key on in LastKey.
 */
#include "console/standard_screen.h"

#include <string>

#include "console/console.h"
#include "console/entry.h"
#include "text/upper_case.h"

void CenterText(Console& con, int row, std::string_view text) {
  // Ten characters start at column 36, eleven at (80 - 11) / 2 + 1 = 35. A text wider than the row
  // is held to column 1.
  int column = (kScreenColumns - static_cast<int>(text.size())) / 2 + 1;
  if (column < 1) column = 1;
  Locate(con, row, column);
  PrintText(con, text, Ending::NewLine);
}

namespace {

struct BoxGlyphs {
  char top_left, top_right, bottom_left, bottom_right, side, edge;
  Ending bottom_corner, side_ending;
};

// Each piece is placed by its own Locate, so an ending never shifts the next piece.
void DrawAnyBox(Console& con, const BoxGlyphs& g, int left, int right, int top, int bottom) {
  auto put = [&](int row, int column, std::string_view text, Ending ending) {
    Locate(con, row, column);
    PrintText(con, text, ending);
  };
  put(top, left, std::string(1, g.top_left), Ending::NewLine);
  put(top, right, std::string(1, g.top_right), Ending::NewLine);
  put(bottom, left, std::string(1, g.bottom_left), g.bottom_corner);
  put(bottom, right, std::string(1, g.bottom_right), g.bottom_corner);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    put(row, left, std::string(1, g.side), g.side_ending);
    put(row, right, std::string(1, g.side), g.side_ending);
  }
  // The edge fills the columns between the corners: 76 - 5 - 1 = 70 for the frame. The right side
  // must lie beyond the left, or the negative count would turn into a huge size.
  const std::string edge(static_cast<size_t>(right - left - 1), g.edge);
  put(top, left + 1, edge, Ending::NewLine);
  put(bottom, left + 1, edge, Ending::Continue);
}

}  // namespace

void DrawBox(Console& con, int left, int right, int top, int bottom) {
  DrawAnyBox(con,
             {box::kTopLeft, box::kTopRight, box::kBottomLeft, box::kBottomRight, box::kSide,
              box::kEdge, Ending::NewLine, Ending::NewLine},
             left, right, top, bottom);
}

void DrawDoubleBox(Console& con, int left, int right, int top, int bottom) {
  DrawAnyBox(con,
             {box::kDoubleTopLeft, box::kDoubleTopRight, box::kDoubleBottomLeft,
              box::kDoubleBottomRight, box::kDoubleSide, box::kDoubleEdge, Ending::Continue,
              Ending::Continue},
             left, right, top, bottom);
}

void DrawFrame(Console& con) {
  DrawBox(con, 5, 76, 2, 20);
  // Drawn after the frame because it overwrites part of the frame's top line on row 2. The joins
  // then replace its sides there, and ClearTitle removes the piece of frame line left inside.
  DrawDoubleBox(con, 20, 61, 1, 3);
  Locate(con, 2, 20);
  PrintText(con, std::string(1, box::kJoinLeft), Ending::NewLine);
  Locate(con, 2, 61);
  PrintText(con, std::string(1, box::kJoinRight), Ending::NewLine);
  ClearTitle(con);
}

void ClearTitle(Console& con) {
  Locate(con, 2, 21);
  PrintText(con, std::string(40, ' '), Ending::NewLine);
}

void WaitKey(Console& con) {
  LocateCursor(con, 0);
  std::string key;
  for (;;) {
    key = UpperCase(PollKey(con));
    const std::string today = TodayText(con);
    // Takes characters 1 to 6 and 9 to 10, so ABCDEFGHIJ shows as ABCDEFIJ between blanks. A text
    // shorter than eight characters would make append throw.
    Locate(con, 2, 8);
    PrintText(con, std::string(" ").append(today, 0, 6).append(today, 8, 2).append(" "),
              Ending::NewLine);
    Locate(con, 2, 64);
    PrintText(con, std::string(" ").append(ClockText(con)).append(" "), Ending::NewLine);
    if (!key.empty()) break;
    // Show the time just written, then sleep until a key arrives or the second changes.
    con.display.Present(con.screen);
    // At 250 ms into the second this sleeps 750 ms, so the clock is redrawn as the second changes.
    const int ms = 1000 - con.clock.Now().millisecond;
    con.keys.Wait(ms < 1 ? 1 : ms);
  }
  LocateCursor(con, 1);
  con.LastKey = key;
}
