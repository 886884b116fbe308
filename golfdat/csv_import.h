#pragma once
// The golfers of a CSV table as export writes it, checked as golf checks an entry before
// any of them is added to a GOLF.DAT.
#include <string>
#include <string_view>
#include <vector>

#include "golfdat/csv_table_reader.h"
#include "golfdat/fault_messages.h"
#include "golfdat/text_encoding.h"
#include "store/golfer_record.h"

struct ImportedGolfers {
  // The most faults kept; past them they are only counted.
  static constexpr size_t kMostFaultsKept = BoundedFaults::kMostTold;
  std::vector<GolferRecord> golfers;  // in the order of the rows; none when a fault was found
  // In the order of the file: the first kMostFaultsKept, and last, when it stopped the
  // reading, the fault after which the table cannot be valid.
  std::vector<ImportFault> faults;
  size_t fault_count = 0;  // all faults found, those only counted too
  bool stopped = false;    // the last fault stopped the reading
};

// Reads the CSV table as CsvTableReader reads it, whose header row names its columns:
// KeyName is needed; Date, LastName, FirstName, Mark, CardNumber, TotalScores, Handicap and
// ScoreK, CourseRatingK (K = 1 to 20) may stand in any order or be left out, and other
// columns are passed over. The export's spreadsheet guard is undone. Each golfer is checked
// as golf checks an entry: the texts in code page 437 and within their widths, key names
// upper-cased, not blank, and neither among `existing` nor earlier in the table, numbers
// that fit 16 bits, TotalScores 0 to 20, Mark "*" or empty, a course rating for every score
// given, and at most 1000 golfers with those of `existing`. A Date of the form MM-DD-YYYY
// or YYYY-MM-DD must be a day of the calendar and is kept as golfers' dates are typed,
// MM-DD-YY. A missing TotalScores is the number of pairs up to the last one that is not 0
// and 0; a missing or empty Handicap is worked out from the held scores as golf works it
// out. The first text that is not UTF-8 tells how to save or name the file's encoding. The
// reading stops at a fault of the header row, at one that ends the table and at the row of
// one golfer too many.
ImportedGolfers ReadImportCsv(CsvTableReader& table, const std::vector<GolferRecord>& existing);
// The same of a CSV held whole.
ImportedGolfers ReadImportCsv(std::string_view csv, const std::vector<GolferRecord>& existing,
                              CsvEncoding encoding = CsvEncoding::kUtf8);
