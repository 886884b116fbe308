#pragma once
#include "console/console.h"
#include "store/store.h"

// Opens GOLF.DAT again (the data file must be closed), sets RecordCount from its length and
// rebuilds the index from it (through the buffer), reporting on row 16: the record count
// "records have been sorted and indexed", or that the file is empty. Leaves the cursor shown
// with its normal shape.
void RebuildIndex(Console& con, Store& store, GolferRecord& buffer);
