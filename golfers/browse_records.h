#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 2: pages through the golfers in key-name order, with print, mark and unmark.
void BrowseRecords(Console& con, Store& store, GolferRecord& buffer);
