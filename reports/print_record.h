#pragma once
#include "console/console.h"
#include "store/golfer_record.h"

// Prints the golfer in full (with the 20 scores) or short (name and handicap data), as the
// user chooses; leaves only the frame and a title on the screen.
void PrintRecord(Console& con, const GolferRecord& record);
