#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 6: shows a golfer found by key name, with print, mark and unmark.
void ViewRecord(Console& con, Store& store, GolferRecord& buffer);
