#include "store/archive_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "text/whole_number.h"

namespace {

// CardNumber, Handicap and the 20 pairs.
constexpr int kNumbers = 2 + 2 * layout::kMaxScores;

// The longest line: five texts of at most 30 characters with their quotes, the numbers of at
// most six characters, the commas and the line end.
constexpr size_t kLongestLine = 5 * 32 + kNumbers * 7 + 2;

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

// A number field: digits after an optional "-", six characters at the most, within 16 bits.
std::optional<int16_t> ReadNumber(std::string_view text) {
  // golf writes at most six characters ("-32768"); a longer field was not written by it.
  if (text.size() > 6) return std::nullopt;
  return ReadWholeNumber(text, Sign::kMinus).value;
}

}  // namespace

ArchiveFields CopyForExport(const GolferRecord& buffer) {
  return ArchiveFields{buffer.KeyName.Trimmed(), buffer.Date.Trimmed(), buffer.LastName.Trimmed(),
                      buffer.FirstName.Trimmed(), buffer.Mark.Trimmed()};
}

std::string ArchiveLine(const GolferRecord& buffer) {
  const ArchiveFields fields = CopyForExport(buffer);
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

std::optional<GolferRecord> ParseArchiveLine(std::string_view line) {
  // The numbers hold no comma and no quote, so they are found from the end; what is left is
  // the five quoted texts, which may hold commas of their own.
  std::vector<int16_t> numbers(kNumbers);
  for (int n = kNumbers - 1; n >= 0; --n) {
    const size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int16_t> value = ReadNumber(line.substr(comma + 1));
    if (!value) return std::nullopt;
    numbers[static_cast<size_t>(n)] = *value;
    line = line.substr(0, comma);
  }
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  line = line.substr(1, line.size() - 2);
  std::vector<std::string_view> texts;
  for (size_t at; (at = line.find("\",\"")) != std::string_view::npos;) {
    texts.push_back(line.substr(0, at));
    line = line.substr(at + 3);
  }
  texts.push_back(line);
  if (texts.size() != 5 || texts[0].size() > layout::kKeyNameWidth ||
      texts[1].size() > layout::kDateWidth || texts[2].size() > layout::kLastNameWidth ||
      texts[3].size() > layout::kFirstNameWidth) {
    return std::nullopt;
  }
  GolferRecord g;
  g.KeyName.Set(texts[0]);
  g.Date.Set(texts[1]);
  g.LastName.Set(texts[2]);
  g.FirstName.Set(texts[3]);
  g.Mark.Set(texts[4]);
  g.CardNumber = numbers[0];
  g.Handicap = numbers[1];
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    const auto K = static_cast<size_t>(k);
    g.Score[K] = numbers[2 * K];
    g.CourseRating[K] = numbers[2 * K + 1];
    if (g.Score[K] != 0 || g.CourseRating[K] != 0) g.TotalScores = static_cast<int16_t>(k);
  }
  return g;
}
