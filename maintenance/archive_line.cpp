#include "maintenance/archive_line.h"

#include <algorithm>
#include <charconv>

namespace {

// The longest line: five texts of at most 30 characters with their quotes, 42 numbers of at
// most six characters, the commas and the line end.
constexpr size_t kLongestLine = 5 * 32 + 42 * 7 + 2;

// Builds a line in place, each field followed by its comma.
struct LineBuilder {
  char text[kLongestLine];
  char* end = text;
  // A damaged record's CR, LF or NUL would break the line in two for whoever reads the
  // file: each is written as a blank.
  void Text(const std::string& value) {
    *end++ = '"';
    end = std::transform(value.begin(), value.end(), end, [](char c) {
      return c == '\r' || c == '\n' || c == '\0' ? ' ' : c;
    });
    *end++ = '"';
    *end++ = ',';
  }
  void Number(int value) {
    end = std::to_chars(end, text + kLongestLine, value).ptr;
    *end++ = ',';
  }
};

}  // namespace

ExportFields CopyForExport(const GolferRecord& buffer) {
  return ExportFields{buffer.KeyName.Trimmed(), buffer.Date.Trimmed(), buffer.LastName.Trimmed(),
                      buffer.FirstName.Trimmed(), buffer.Mark.Trimmed()};
}

std::string ArchiveLine(const GolferRecord& buffer) {
  const ExportFields fields = CopyForExport(buffer);
  LineBuilder line;
  line.Text(fields.KeyName);
  line.Text(fields.Date);
  line.Text(fields.LastName);
  line.Text(fields.FirstName);
  line.Text(fields.Mark);
  line.Number(buffer.CardNumber);
  line.Number(buffer.Handicap);
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    line.Number(buffer.Score[k]);
    line.Number(buffer.CourseRating[k]);
  }
  line.end[-1] = '\r';  // the comma after the last field gives way to the line end
  *line.end++ = '\n';
  return std::string(line.text, line.end);
}
