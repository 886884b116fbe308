#pragma once
#include "console/console.h"
#include "store/store.h"

// By LastKey ("M" or "U"): sets or clears the golfer's mark, writes the record back at the
// record number of index entry IndexPosition (on disk before the message shows), shows the
// record and the message and waits for a key. Any other LastKey only blanks row 22.
void MarkUnmark(Console& con, Store& store, GolferRecord& buffer);
