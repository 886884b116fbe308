#include "golfers/mark_unmark.h"

#include <string>

#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/show_record.h"
#include "store/journal_entry.h"
#include "store/saved_change.h"

void MarkUnmark(Console& con, Store& store, GolferRecord& buffer) {
  Locate(con, 22, 1);
  PrintText(con, std::string(79, ' '), Ending::NewLine);
  const bool unmark = con.LastKey == "U";
  if (!unmark && con.LastKey != "M") return;
  // Only a golfer just found through the index has a record number to go back to.
  if (store.IndexPosition < 1 || store.IndexPosition > store.RecordCount) return;

  ClearRows(con, 21, 23, 1);
  buffer.Mark.Set(unmark ? "" : "*");
  ReportJournalFailure(
      con, SaveChange(store,
                      store.KeyIndex[static_cast<size_t>(store.IndexPosition)].RecordNumber,
                      buffer,
                      {GolferEntry(TimestampText(con),
                                   unmark ? journal::kUnmarked : journal::kMarked, buffer)}));
  // The journal's failure, when there was one, is not left under the message.
  ClearRows(con, 22, 23, 1);
  ShowRecord(con, buffer);
  if (unmark) {
    CenterText(con, 22, "Record is now unmarked for deletion");
    CenterText(con, 23, " Press any key to continue ");
  } else {
    CenterText(con, 22, "Record is now marked for deletion ");
    CenterText(con, 23, "Press any key to continue ");
  }
  WaitKey(con);
}
