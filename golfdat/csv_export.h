#pragma once
// The golfers as CSV (RFC 4180) for spreadsheets: UTF-8, CR LF line ends, a header row.
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

// One CSV field: enclosed in double quotes, inner quotes doubled, when it holds a comma, a
// double quote, CR or LF, or begins or ends with a blank; otherwise as it is.
std::string CsvField(std::string_view text);

// The spreadsheet guard: a text that a spreadsheet would take for a formula (it begins with
// =, +, -, @, a tab or a carriage return, after any apostrophes) gets a leading apostrophe.
// Apostrophes before such a character count, so that UndoSpreadsheetGuard gives back
// exactly the text that was guarded, whatever it was.
std::string GuardForSpreadsheet(std::string_view text);
// The text before GuardForSpreadsheet: one leading apostrophe less where the guard put one.
std::string UndoSpreadsheetGuard(std::string_view text);

// The header row, CR LF included: KeyName, Date, LastName, FirstName, Mark, CardNumber,
// TotalScores, Handicap, then Score1, CourseRating1, ... Score20, CourseRating20.
std::string CsvHeader();

// How CsvRow writes the texts: guarded for spreadsheets (GuardForSpreadsheet), or as they
// are.
enum class CsvTexts { kGuarded, kRaw };

// One golfer's row, CR LF included: the texts without trailing blanks in UTF-8 and guarded
// for spreadsheets unless raw, the numbers in decimal (never guarded), all 20 pairs whatever
// TotalScores says.
std::string CsvRow(const GolferRecord& golfer, CsvTexts texts = CsvTexts::kGuarded);
