#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 1: takes one new golfer with the first scores, appends it to GOLF.DAT (synced)
// and enters it into the index.
void AddGolfers(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
