#pragma once
// Start-up and the main menu.
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "store/store.h"

// GOLF.DAT holds more golfers than the index can: the program refuses to start.
class DataFileTooLarge : public std::runtime_error {
 public:
  explicit DataFileTooLarge(int records)
      : std::runtime_error("GOLF.DAT holds " + std::to_string(records) +
                           " records; this program handles at most " +
                           std::to_string(kMaxRecords)),
        records(records) {}
  int records;
};

// Opens GOLF.DAT (creating it, or taking back a left-over GOLF.BAK) and builds the index.
// Throws DataFileTooLarge, changing nothing, for a file of more than 1000 records.
void StartUp(Console& con, Store& store, GolferRecord& buffer);
// The main menu cycle until Esc, which closes the data file and clears the screen.
void MainMenu(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
// Draws the main menu (steps 1 to 5 of a cycle).
void DrawMainMenu(Console& con, const Store& store);
