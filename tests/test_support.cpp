/*
 * Puts records into GOLF.DAT, opens it and builds the index unless empty.
 */
#include "tests/test_support.h"

#include "store/key_index.h"

void Harness::OpenWith(const std::vector<GolferRecord>& records) {
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(records));
  OpenDataFile(store);
  if (store.RecordCount != 0) LoadIndex(store, buffer);
}
