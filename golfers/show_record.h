#pragma once
#include "console/console.h"
#include "store/golfer_record.h"

// The one screen view of a golfer: labels and values at fixed places on rows 5 to 19, in
// the current colours; clears nothing. Leaves the cursor at row 20, column 1.
void ShowRecord(Console& con, const GolferRecord& record);
