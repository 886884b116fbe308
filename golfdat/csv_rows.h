#pragma once
// The rows of a CSV file as import reads them, for the other commands that take a
// spreadsheet's table (golfdat post): the same byte order mark, line ends, quotes and
// separator.
#include <string>
#include <string_view>
#include <vector>

#include "golfdat/csv_import.h"

struct CsvTableRow {
  int line = 0;                     // of the file, from 1; where the row starts
  std::vector<std::string> fields;  // as in the file, quotes undone
};

// The rows of the UTF-8 file, the header row first, split as ReadImportCsv splits them (a
// byte order mark taken off; semicolons the separator where the header row has one before
// any comma). An unterminated quoted field is a fault in faults and ends the rows.
std::vector<CsvTableRow> ReadCsvRows(std::string_view csv, std::vector<ImportFault>& faults);
