#include "golfers/view_record.h"

#include <string>

#include "console/entry.h"
#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/key_name.h"
#include "golfers/mark_unmark.h"
#include "golfers/show_record.h"
#include "reports/print_record.h"
#include "text/upper_case.h"

namespace {

// Shows the golfer found and carries out the key that answers: P, M or U; any other key
// only leads back to the start screen.
void OfferRecord(Console& con, Store& store, GolferRecord& buffer) {
  Locate(con, 5, 7);
  PrintText(con, std::string(68, ' '), Ending::NewLine);
  ShowRecord(con, buffer);
  CenterText(con, 22, " Press <P> to print, <M> to Mark, <U> to unmark ");
  CenterText(con, 23, " Press any other key to exit View ");
  WaitKey(con);
  if (con.LastKey == "P") {
    PrintRecord(con, buffer);
  } else if (con.LastKey == "M" || con.LastKey == "U") {
    MarkUnmark(con, store, buffer);
  }
}

}  // namespace

void ViewRecord(Console& con, Store& store, GolferRecord& buffer) {
  for (;;) {
    if (!OperationStartScreen(con, " V I E W   A   G O L F   R E C O R D ",
                              "Press <ENTER> to view a record",
                              "Press <ESCAPE> to return to main menu")) {
      return;
    }

    ClearWorkArea(con);
    Locate(con, 5, 7);
    std::string key;
    try {
      key = UpperCase(EnterLine(con, "(1)  Key Name:  ", EscInEntry::CancelWhenEmpty));
    } catch (const EntryCancelled&) {
      continue;  // Esc on the empty entry: back to the start screen
    }
    if (key.empty()) {
      MsgNeedKeyName(con);
    } else if (!FindKeyName(store, key, buffer)) {
      MsgKeyNotFound(con);
    } else {
      OfferRecord(con, store, buffer);
    }
  }
}
