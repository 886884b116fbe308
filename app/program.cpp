/*
 * Readies the data file before the menu. Recovery runs first because it may put back the file that
 * opening then needs.
 */
#include "app/program.h"

#include "devices/printer_sinks.h"
#include "store/data_file.h"
#include "store/key_index.h"
#include "store/safe_files.h"

std::unique_ptr<PrinterSink> MakeProgramPrinter(const char* golf_printer,
                                                const std::string& folder) {
  return MakePrinterSink(golf_printer, folder,
                         [](const std::string& path) { return OpenReportFile(path).Release(); });
}

void StartUp(Console& con, Store& store, GolferRecord& buffer) {
  ClearScreen(con);
  RecoverDataFile(store);
  OpenDataFile(store);
  if (store.RecordCount > kMaxRecords) {
    // Counted while the file is still open, since the exception's message needs the number.
    const long records = RecordsInFile(store);
    CloseDataFile(store);
    throw DataFileTooLarge(records);
  }
  if (store.RecordCount != 0) LoadIndex(store, buffer);
}
