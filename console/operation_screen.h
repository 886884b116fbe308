#pragma once
// What the operations share on the standard screen: their first screen, the clearing of the
// work area and of rows, the length check of an entry, and the standard messages.
#include <string_view>
#include <system_error>

struct Console;

// Sets TooLong. When the text is longer than maximum: beeps, shows the warning on row 23 in
// black on white, leaves the colours at black on blue, waits for a key, wipes the warning
// and the entry typed at (row, column) with WipeEntry.
void CheckLength(Console& con, int row, int column, std::string_view text, int maximum);
// The first screen of an operation: the work area cleared, the title centred on row 2 and
// the instructions on rows 4 and 5, then a key. False when that key is Esc.
bool OperationStartScreen(Console& con, std::string_view title, std::string_view row4,
                          std::string_view row5);
// Blanks the work area (rows 4 to 19, columns 6 to 75) and rows 21 to 23.
void ClearWorkArea(Console& con);
// Blanks rows first to last from the column up to column 79.
void ClearRows(Console& con, int first, int last, int column);
// Blanks the entry typed at (row, column) up to column 75, or to the end of the last entry's
// typing when that ran on further on this row; the frame's right side, where the typing
// covered it, is drawn again. Any column is safe.
void WipeEntry(Console& con, int row, int column);
// Beep, the message on rows 22 and 23, and a key wait (the key stays in LastKey).
void MsgNeedKeyName(Console& con);
void MsgKeyNotFound(Console& con);
// As the others, then wipes rows 22 and 23 and columns 7 to 36 of row 8.
void MsgScoreRange(Console& con);
// A score and course rating whose difference a record cannot hold: rows 22 and 23 wiped,
// then as the others, then the two rows wiped again.
void MsgDifferenceRange(Console& con);
// When err is set: rows 22 and 23 wiped, a beep, the journal's failure with its reason on row 22
// and a key wait on row 23 (the data change itself is written). Nothing at all otherwise.
void ReportJournalFailure(Console& con, const std::error_code& err);
