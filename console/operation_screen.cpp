/*
 * Draws the operation screens' work area and their messages. A message beeps, writes on the bottom
 * rows and waits for a key; some callers then wipe those rows, others leave the text standing. The
 * wipes are sized to spare the frame, or redraw the part they cross.
 */
#include "console/operation_screen.h"

#include <string>

#include "console/console.h"
#include "console/file_error_text.h"
#include "console/keys.h"
#include "console/standard_screen.h"

namespace {
const std::string kBlanks79(79, ' ');
const std::string kBlanks70(70, ' ');

// The frame's right side stands in column 76 of rows 3 to 19.
constexpr int kFrameSide = 76;
constexpr int kFrameFirstRow = 3, kFrameLastRow = 19;
}  // namespace

// Wipes to column 75, just short of the frame, or further when the last entry was typed on this
// row and ran past it. An entry that reached column 78 is wiped through 78, which takes out the
// side at 76, so that is drawn again on rows 3 to 19.
void WipeEntry(Console& con, int row, int column) {
  int last = kFrameSide - 1;
  if (con.EntryRow == row && con.EntryEnd > last) last = con.EntryEnd;
  if (column > last) return;
  Locate(con, row, column);
  PrintText(con, std::string(static_cast<size_t>(last - column + 1), ' '), Ending::NewLine);
  if (column <= kFrameSide && last >= kFrameSide && row >= kFrameFirstRow &&
      row <= kFrameLastRow) {
    Locate(con, row, kFrameSide);
    PrintText(con, std::string(1, box::kSide), Ending::NewLine);
  }
}

// A text of exactly the maximum length passes. Otherwise the caller finds TooLong set, the entry
// wiped and the colors left at 0 on 1, whatever they were before.
void CheckLength(Console& con, int row, int column, std::string_view text, int maximum) {
  con.TooLong = false;
  if (static_cast<int>(text.size()) <= maximum) return;
  con.TooLong = true;
  Beep(con);
  SetColor(con, 0, 7, 0);
  Locate(con, 23, 20);
  PrintNumber(con, maximum, Ending::Continue);
  PrintText(con, "characters max.  Press any key to continue", Ending::NewLine);
  SetColor(con, 0, 1, 0);
  WaitKey(con);
  Locate(con, 23, 1);
  PrintText(con, kBlanks79, Ending::NewLine);
  WipeEntry(con, row, column);
}

// False means Esc was pressed, so the caller should not go on with the operation.
bool OperationStartScreen(Console& con, std::string_view title, std::string_view row4,
                          std::string_view row5) {
  ClearWorkArea(con);
  CenterText(con, 2, title);
  CenterText(con, 4, row4);
  CenterText(con, 5, row5);
  WaitKey(con);
  return con.LastKey != keys::kEsc;
}

// Seventy blanks from column 6 end at column 75, beside the frame's side; row 20 is left alone.
void ClearWorkArea(Console& con) {
  for (int row = 4; row <= 19; ++row) {
    Locate(con, row, 6);
    PrintText(con, kBlanks70, Ending::NewLine);
  }
  for (int row = 21; row <= 23; ++row) {
    Locate(con, row, 1);
    PrintText(con, kBlanks79, Ending::NewLine);
  }
}

void ClearRows(Console& con, int first, int last, int column) {
  for (int row = first; row <= last; ++row) {
    Locate(con, row, column);
    PrintText(con, kBlanks79, Ending::NewLine);
  }
}

namespace {
// Does not wipe its rows after the key; callers that need them empty do so themselves.
void StandardMessage(Console& con, std::string_view row22, std::string_view row23) {
  Beep(con);
  CenterText(con, 22, row22);
  CenterText(con, 23, row23);
  WaitKey(con);
}
}  // namespace

void MsgNeedKeyName(Console& con) {
  StandardMessage(con, " You MUST enter a Key Name ", " Press any key to continue ");
}

void MsgKeyNotFound(Console& con) {
  // The padding makes this as wide as the other 27-character texts, so centered on the same row it
  // covers them fully.
  StandardMessage(con, "     Key Name not found    ", " Press any key to continue ");
}

void MsgScoreRange(Console& con) {
  StandardMessage(con, " You must enter a number between 1 and 20 ",
                  "        Press any key to continue         ");
  ClearRows(con, 22, 23, 1);
  // Blanks columns 7 to 36 of row 8 as well, ready for another try.
  Locate(con, 8, 7);
  PrintText(con, std::string(30, ' '), Ending::NewLine);
}

void MsgDifferenceRange(Console& con) {
  // Cleared first because a centered text covers only its own width, and longer leftovers would
  // show beside it.
  ClearRows(con, 22, 23, 1);
  StandardMessage(con, " Score minus Course Rating must be between -32768 and 32767 ",
                  " Press any key to continue ");
  ClearRows(con, 22, 23, 1);
}

void ReportJournalFailure(Console& con, const std::error_code& err) {
  // Without an error there is no beep and no key wait, so the result of a successful write can be
  // passed in too.
  if (!err) return;
  // Whatever the rows held (Add's question), the message stands alone on them.
  ClearRows(con, 22, 23, 1);
  StandardMessage(con, " Saved, but GOLF.LOG could not be written: " + FileErrorText(err.value()) +
                           " ",
                  " Press any key to continue ");
}
