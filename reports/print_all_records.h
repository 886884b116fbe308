#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 5: prints one line per golfer in key-name order; Esc stops between golfers.
void PrintAllRecords(Console& con, Store& store, GolferRecord& buffer);
