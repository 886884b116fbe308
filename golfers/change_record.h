#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 3: changes a golfer's key name, date, names or card number, or adds scores;
// S writes the golfer back, Esc drops the changes.
void ChangeRecord(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
