#include "golfdat/list_text.h"

#include "golfdat/report_page.h"

namespace {

constexpr std::string_view kTitle = "HANDICAP LIST";

}  // namespace

std::string ListColumnNames() {
  TextColumns names;
  names.Put(1, "KEY NAME");
  names.Put(32, "LAST NAME");
  names.Put(48, "FIRST NAME");
  names.PutRight(64, "CARD");
  names.PutRight(73, "HANDICAP");
  return names.Text();
}

std::string ListLine(const GolferRecord& golfer) {
  TextColumns line;
  line.Put(1, golfer.KeyName.Trimmed());
  line.Put(32, golfer.LastName.Trimmed());
  line.Put(48, golfer.FirstName.Trimmed());
  line.PutRight(64, std::to_string(golfer.CardNumber));
  line.PutRight(73, std::to_string(golfer.Handicap));
  if (golfer.IsMarked()) line.Put(75, "*");
  return line.Text();
}

std::string TextList(const std::vector<GolferRecord>& golfers, const std::string& today) {
  std::vector<std::string> lines;
  for (const GolferRecord& g : golfers) lines.push_back(ListLine(g));
  return TextPages(kTitle, today, ListColumnNames(), 75, lines);
}
