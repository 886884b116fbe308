/*
 * Prints a list of golfers by walking the index from entry 1, reading each entry's record into the
 * caller's buffer and printing one line from it. The heading waits for the first record that can
 * be read, so a list without any prints no heading.
 */
#include "reports/print_all_records.h"

#include <algorithm>
#include <string>

#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "store/data_file.h"
#include "store/key_index.h"

namespace {

void PrintHeading(Console& con) {
  PrinterText(con, " LAST NAME", Ending::NextZone);
  PrinterText(con, "FIRST NAME", Ending::NextZone);
  PrinterText(con, "DATE", Ending::NextZone);
  PrinterText(con, "HANDICAP", Ending::NextZone);
  PrinterText(con, "CARD NUMBER", Ending::NewLine);
  PrinterText(con, std::string(70, '='), Ending::NewLine);
}

// Fills the same five zones as PrintHeading, in the same order; a column changed in one must
// change in the other.
void PrintGolferLine(Console& con, const GolferRecord& golfer) {
  PrinterText(con, golfer.LastName.Trimmed(), Ending::NextZone);
  PrinterText(con, golfer.FirstName.Trimmed(), Ending::NextZone);
  PrinterText(con, golfer.Date.Trimmed(), Ending::NextZone);
  PrinterNumber(con, golfer.Handicap, Ending::NextZone);
  PrinterNumber(con, golfer.CardNumber, Ending::NewLine);
}

}  // namespace

void PrintAllRecords(Console& con, Store& store, GolferRecord& buffer) {
  ClearScreen(con);
  ClearWorkArea(con);
  DrawFrame(con);
  CenterText(con, 2, "P R I N T  E N T I R E  L I S T");
  CenterText(con, 4, "Press <Enter> to print a list of all records");
  CenterText(con, 5, "Press <Esc> to return to Main Menu");
  WaitKey(con);
  // Leaves before the report is opened; any key but Esc goes on to print.
  if (con.LastKey == keys::kEsc) return;
  ClearWorkArea(con);

  ReportScope report(con);
  // Set once the heading is printed. A list always clears it when it ends, so it is clear
  // at the start of every list: it lives with the list.
  bool heading_printed = false;
  const int count = std::min<int>(store.RecordCount, kMaxRecords);
  for (int p = 1; p <= count; ++p) {
    // An entry that yields no record is passed over and the list goes on.
    if (!ReadEntryRecord(store, p, buffer)) continue;
    CenterText(con, 14, "Press <Esc> to quit printing");
    // Polled before the golfer's line is begun, so a stop leaves no half-printed line.
    if (PollKey(con) == keys::kEsc) break;
    if (!heading_printed) {
      PrintHeading(con);
      heading_printed = true;
    }
    PrintGolferLine(con, buffer);
  }
}
