#pragma once
#include <string>
#include <string_view>

#include "console/console.h"
#include "store/store.h"

// Asks for a key name at row 5, column 7 (after clearing the work area) and looks it up.
// Found: the golfer is in the buffer, IndexPosition is its entry, the entry line is wiped
// and the record shown; returns true. Otherwise shows MsgNeedKeyName or MsgKeyNotFound
// (buffer untouched) and returns false; so it does, showing nothing, when Esc is typed on
// the empty entry.
bool LookUpGolfer(Console& con, Store& store, GolferRecord& buffer);
