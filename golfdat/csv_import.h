#pragma once
// The golfers of a CSV table as export writes it, checked as golf checks an entry before
// any of them is added to a GOLF.DAT.
#include <string>
#include <string_view>
#include <vector>

#include "golfdat/text_encoding.h"
#include "store/golfer_record.h"

struct ImportFault {
  int line = 0;    // of the CSV file, from 1; where the row starts
  int column = 0;  // the field's place in its row, from 1; 0 for the row as a whole
  std::string text;  // no line end; texts of the file as UTF-8
};

struct ImportedGolfers {
  std::vector<GolferRecord> golfers;  // in the order of the rows; only whole when no fault
  std::vector<ImportFault> faults;    // in the order of the file
};

// Reads the CSV (RFC 4180, CR LF or LF line ends, a UTF-8 byte order mark allowed; fields
// separated by commas, or by semicolons where the header row has one before any comma),
// converted from Latin-1 or Windows-1252 when the encoding says so, whose header row names
// its columns: KeyName is needed; Date, LastName, FirstName, Mark,
// CardNumber, TotalScores, Handicap and ScoreK, CourseRatingK (K = 1 to 20) may stand in
// any order or be left out, and other columns are passed over. The export's spreadsheet
// guard is undone. Each golfer is checked as golf checks an entry: the texts in code page
// 437 and within their widths, key names upper-cased, not blank, and neither among
// `existing` nor earlier in the table, numbers that fit 16 bits, TotalScores 0 to 20, Mark
// "*" or empty, and at most 1000 golfers with those of `existing`. A missing TotalScores is
// the number of pairs up to the last one that is not 0 and 0; a missing or empty Handicap
// is worked out from the held scores as golf works it out. The first text that is not UTF-8
// tells how to save or name the file's encoding.
ImportedGolfers ReadImportCsv(std::string_view csv, const std::vector<GolferRecord>& existing,
                              CsvEncoding encoding = CsvEncoding::kUtf8);
