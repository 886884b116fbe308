#include "golfdat/archive_file.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr int kNumbers = 2 + 2 * layout::kMaxScores;

std::optional<int16_t> Number(std::string_view text) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  if (i == text.size() || text.size() > 6) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

std::optional<GolferRecord> ReadLine(std::string_view line) {
  // The numbers hold no comma and no quote, so they are found from the end; what is left is
  // the five quoted texts, which may hold commas of their own.
  std::vector<int16_t> numbers(kNumbers);
  for (int n = kNumbers - 1; n >= 0; --n) {
    const size_t comma = line.rfind(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int16_t> value = Number(line.substr(comma + 1));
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
  g.Mark.Set("");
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

}  // namespace

ArchiveContents ReadArchive(std::string_view text) {
  ArchiveContents contents;
  std::vector<ArchivedGolfer> every;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (const std::optional<GolferRecord> golfer = ReadLine(line)) {
      every.push_back({number, *golfer});
    } else {
      contents.unreadable_lines.push_back(number);
    }
  }
  std::map<std::string, size_t> last_of_key;  // key name to its last place in every
  for (size_t i = 0; i < every.size(); ++i) last_of_key[every[i].golfer.KeyName.Text()] = i;
  for (size_t i = 0; i < every.size(); ++i) {
    if (last_of_key[every[i].golfer.KeyName.Text()] == i) contents.golfers.push_back(every[i]);
  }
  return contents;
}
