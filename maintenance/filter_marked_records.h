#pragma once
#include "console/console.h"
#include "store/replace_data_file.h"
#include "store/store.h"

// The steps of the filter's file work are those of the data file's replacement.
using FilterStepHook = FileStepHook;

// Menu choice 7: after the warning screen (Enter goes on, Esc returns, other keys do
// nothing) rewrites GOLF.DAT in key-name order without the marked golfers, appends those to
// DELETED.DTA, and rebuilds RecordCount and the index. Crash-safe: GOLF.DAT is at every
// moment either the complete old file or the complete new one. File failures throw
// std::system_error and leave GOLF.DAT as it was (unless the new one is already in place).
void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer);
// The same, calling the hook after each step of the file work.
void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer,
                         const FilterStepHook& hook);
