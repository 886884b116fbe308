#include "golfdat/csv_export.h"

#include "golfdat/golf_dat_bytes.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendNumber(std::string& row, int value) {
  row += ',';
  row += std::to_string(value);
}

}  // namespace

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

std::string CsvRow(const GolferRecord& golfer) {
  std::string row = CsvField(FieldText(golfer.KeyName.Text()));
  for (const std::string& text :
       {golfer.Date.Text(), golfer.LastName.Text(), golfer.FirstName.Text(), golfer.Mark.Text()}) {
    row += ',';
    row += CsvField(FieldText(text));
  }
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
