#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 7: rewrites GOLF.DAT in key-name order without the marked golfers, appends
// those to DELETED.DTA, and rebuilds RecordCount and the index.
void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer);
