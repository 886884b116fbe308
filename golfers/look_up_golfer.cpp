/*
 * Turns a typed key name into a golfer in the buffer, leaving by an early false on a cancelled,
 * empty or unknown key, so callers may use the buffer and IndexPosition only after true.
 */
#include "golfers/look_up_golfer.h"

#include "console/entry.h"
#include "console/operation_screen.h"
#include "golfers/key_name.h"
#include "golfers/show_record.h"
#include "text/upper_case.h"

bool LookUpGolfer(Console& con, Store& store, GolferRecord& buffer) {
  ClearWorkArea(con);
  Locate(con, 5, 7);
  std::string key;
  try {
    key = UpperCase(EnterLine(con, " (1)     Key Name: ", EscInEntry::CancelWhenEmpty));
  } catch (const EntryCancelled&) {
    return false;  // Esc on the empty entry: back to the start screen, without a message
  }
  if (key.empty()) {
    MsgNeedKeyName(con);
    return false;
  }
  if (!FindKeyName(store, key, buffer)) {
    MsgKeyNotFound(con);
    return false;
  }
  // Wiped before the record is drawn: 68 blanks from column 7 reach column 74.
  Locate(con, 5, 7);
  PrintText(con, std::string(68, ' '), Ending::NewLine);
  ShowRecord(con, buffer);
  return true;
}
