#include "golfdat/list_text.h"

#include <algorithm>

#include "text/cp437.h"

namespace {

constexpr size_t kWidth = 80;
constexpr std::string_view kTitle = "HANDICAP LIST";

// A line of cp437 text being laid out in columns, counted from 1.
class Columns {
 public:
  Columns() : line_(kWidth, ' ') {}
  void Put(size_t column, std::string_view text) {
    for (size_t i = 0; i < text.size() && column - 1 + i < kWidth; ++i) {
      line_[column - 1 + i] = text[i];
    }
  }
  void PutRight(size_t last_column, std::string_view text) {
    Put(last_column + 1 - std::min(text.size(), last_column), text);
  }
  // UTF-8, trailing blanks removed.
  std::string Text() const {
    const size_t end = line_.find_last_not_of(' ');
    return Cp437ToUtf8(end == std::string::npos ? "" : line_.substr(0, end + 1));
  }

 private:
  std::string line_;
};

std::string PageHeading(int page, const std::string& today) {
  Columns title;
  title.Put(1, kTitle);
  title.Put(36, today);
  title.PutRight(kWidth, "Page " + std::to_string(page));
  return title.Text() + "\n\n" + ListColumnNames() + "\n" + std::string(75, '-') + "\n";
}

}  // namespace

std::string ListColumnNames() {
  Columns names;
  names.Put(1, "KEY NAME");
  names.Put(32, "LAST NAME");
  names.Put(48, "FIRST NAME");
  names.PutRight(64, "CARD");
  names.PutRight(73, "HANDICAP");
  return names.Text();
}

std::string ListLine(const GolferRecord& golfer) {
  Columns line;
  line.Put(1, golfer.KeyName.Trimmed());
  line.Put(32, golfer.LastName.Trimmed());
  line.Put(48, golfer.FirstName.Trimmed());
  line.PutRight(64, std::to_string(golfer.CardNumber));
  line.PutRight(73, std::to_string(golfer.Handicap));
  if (golfer.IsMarked()) line.Put(75, "*");
  return line.Text();
}

std::string TextList(const std::vector<GolferRecord>& golfers, const std::string& today) {
  constexpr size_t kPerPage = kListPageLines - kListHeadingLines;
  std::string text;
  size_t next = 0;
  int page = 1;
  do {
    if (page > 1) text += '\f';
    text += PageHeading(page, today);
    const size_t end = std::min(golfers.size(), next + kPerPage);
    for (; next < end; ++next) text += ListLine(golfers[next]) + "\n";
    ++page;
  } while (next < golfers.size());
  return text;
}
