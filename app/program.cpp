#include "app/program.h"

#include "store/data_file.h"
#include "store/key_index.h"

void StartUp(Console& con, Store& store, GolferRecord& buffer) {
  ClearScreen(con);
  RecoverDataFile(store);
  OpenDataFile(store);
  if (store.RecordCount > kMaxRecords) {
    const long records = RecordsInFile(store);
    CloseDataFile(store);
    throw DataFileTooLarge(records);
  }
  if (store.RecordCount != 0) LoadIndex(store, buffer);
}
