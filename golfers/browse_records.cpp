/*
 * Walks the index by position, reading the golfer at that position into the buffer on every round
 * before showing it and waiting for a key. Paging only changes the position, and the wrap at the
 * end of the round brings it back into range for the next read. Printing and marking work on the
 * buffer just read.
 */
#include "golfers/browse_records.h"

#include <string>

#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/mark_unmark.h"
#include "golfers/show_record.h"
#include "reports/print_record.h"
#include "store/data_file.h"
#include "store/key_index.h"

namespace {

void ShowPositionRow(Console& con, int position, int count) {
  Locate(con, 4, 7);
  PrintText(con, "   Record Number:", Ending::Continue);
  PrintText(con, "     ", Ending::NewLine);
  Locate(con, 4, 7);
  PrintText(con, "   Record Number:", Ending::Continue);
  PrintNumber(con, position, Ending::Continue);
  PrintText(con, "of", Ending::Continue);
  PrintNumber(con, count, Ending::NewLine);
}

}  // namespace

void BrowseRecords(Console& con, Store& store, GolferRecord& buffer) {
  if (!OperationStartScreen(con, "   B R O W S E    R E C O R D S   ",
                            "Press <Enter> to Browse through Records",
                            "Press <Esc> to return to Main Menu")) {
    return;
  }
  ClearWorkArea(con);

  int position = 1;
  for (;;) {
    // When nothing could be read, P, M and U are ignored, because the buffer may not hold the
    // golfer at this position.
    const bool shown = ReadEntryRecord(store, position, buffer);
    if (shown) ShowRecord(con, buffer);
    ShowPositionRow(con, position, store.RecordCount);
    CenterText(con, 21, "Press <PgUp> for Previous or <PgDn> for Next record");
    CenterText(con, 22, "Press <P> to Print, <M> to Mark, <U> to Unmark ");
    CenterText(con, 23, "      Press <ESC> to quit      ");
    WaitKey(con);
    // This is a reference, so it changes when MarkUnmark waits for its own key; don't test it
    // after that call.
    const std::string& key = con.LastKey;
    if (key == keys::kEsc) return;
    if (key == keys::kPageDown) {
      ClearWorkArea(con);
      ++position;
    } else if (key == keys::kPageUp) {
      ClearWorkArea(con);
      --position;
    } else if (key == "P") {
      if (shown) PrintRecord(con, buffer);
    } else if (key == "M" || key == "U") {
      if (shown) MarkUnmark(con, store, buffer);
    }
    // The wrap; an empty index keeps position 1, so the position never leaves the index.
    if (position > store.RecordCount) {
      position = 1;
    } else if (position < 1) {
      // With 3 records, PgUp at 1 gives 0 and lands on 3.
      position = store.RecordCount > 0 ? store.RecordCount : 1;
    }
  }
}
