#pragma once
// Start-up; the main menu it leads to is in main_menu.h.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/main_menu.h"
#include "console/console.h"
#include "console/printer.h"
#include "store/store.h"

// GOLF.DAT holds more golfers than the index can: the program refuses to start.
class DataFileTooLarge : public std::runtime_error {
 public:
  explicit DataFileTooLarge(long records)
      : std::runtime_error("GOLF.DAT holds " + std::to_string(records) +
                           " records; this program handles at most " +
                           std::to_string(kMaxRecords)),
        records(records) {}
  long records;
};

// The printer of a run: GOLF_PRINTER's file, device or command, or else PRINTER.TXT in the
// folder, which is opened as the folder's other files are, never through a link.
std::unique_ptr<PrinterSink> MakeProgramPrinter(const char* golf_printer,
                                                const std::string& folder);

// Opens GOLF.DAT (creating it, or taking back a left-over GOLF.BAK) and builds the index.
// Throws DataFileTooLarge, changing nothing, for a file of more than 1000 records.
void StartUp(Console& con, Store& store, GolferRecord& buffer);
