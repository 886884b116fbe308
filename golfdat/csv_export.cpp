/*
 * Turns golfers into CSV text. Each text passes through three steps in a fixed order: conversion
 * to UTF-8, the spreadsheet guard unless raw, then quoting. Header and row are built separately,
 * so their columns must be kept in the same order by hand.
 */
#include "golfdat/csv_export.h"

#include "golfdat/field_text.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendNumber(std::string& row, int value) {
  row += ',';
  row += std::to_string(value);
}

// Whether a spreadsheet would read the text as a formula, apostrophes in front included.
bool NeedsGuard(std::string_view text) {
  // Looks past apostrophes: "''=1" needs the guard, "'abc" does not.
  const size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string GuardForSpreadsheet(std::string_view text) {
  return NeedsGuard(text) ? "'" + std::string(text) : std::string(text);
}

std::string UndoSpreadsheetGuard(std::string_view text) {
  // The rest is tested, not the whole: "'=1" gives "=1", while "'abc" keeps an apostrophe that the
  // guard never added.
  if (!text.empty() && text.front() == '\'' && NeedsGuard(text.substr(1))) {
    return std::string(text.substr(1));
  }
  return std::string(text);
}

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CsvHeader() {
  std::string row = "KeyName,Date,LastName,FirstName,Mark,CardNumber,TotalScores,Handicap";
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    row += ",Score" + std::to_string(k) + ",CourseRating" + std::to_string(k);
  }
  row += kLineEnd;
  return row;
}

std::string CsvRow(const GolferRecord& golfer, CsvTexts texts) {
  const auto field = [texts](const std::string& cp437) {
    const std::string text = FieldText(cp437);
    // Guarding comes before quoting, so the apostrophe lands inside the quotes: =A1,B1 becomes
    // "'=A1,B1".
    return CsvField(texts == CsvTexts::kRaw ? text : GuardForSpreadsheet(text));
  };
  std::string row = field(golfer.KeyName.Text());
  for (const std::string& text :
       {golfer.Date.Text(), golfer.LastName.Text(), golfer.FirstName.Text(), golfer.Mark.Text()}) {
    row += ',';
    row += field(text);
  }
  // Numbers skip the guard, so -5 stays a number.
  AppendNumber(row, golfer.CardNumber);
  AppendNumber(row, golfer.TotalScores);
  AppendNumber(row, golfer.Handicap);
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    AppendNumber(row, golfer.Score[k]);
    AppendNumber(row, golfer.CourseRating[k]);
  }
  row += kLineEnd;
  return row;
}
