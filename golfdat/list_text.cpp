/*
 * Lays the golfers out in fixed text columns. TextList makes a block for each golfer, the ListLine
 * and, where the held scores disagree, a note under it, and TextPages spreads the blocks over
 * pages.
 */
#include "golfdat/list_text.h"

#include "golfdat/listed_handicap.h"
#include "golfdat/report_page.h"

namespace {

constexpr std::string_view kTitle = "HANDICAP LIST";

}  // namespace

// The columns are the same as in ListLine, so the two have to be changed together.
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
  const ListedHandicap handicap = ListHandicap(golfer);
  TextColumns line;
  line.Put(1, golfer.KeyName.Trimmed());
  line.Put(32, golfer.LastName.Trimmed());
  line.Put(48, golfer.FirstName.Trimmed());
  line.PutRight(64, std::to_string(golfer.CardNumber));
  line.PutRight(73, HandicapText(handicap.stored));
  // Each mark has its own column, so a golfer can show both.
  if (handicap.worked) line.Put(74, "!");
  if (golfer.IsMarked()) line.Put(75, "*");
  return line.Text();
}

std::string TextList(const std::vector<GolferRecord>& golfers, const std::string& today) {
  std::vector<std::vector<std::string>> blocks;
  for (const GolferRecord& g : golfers) {
    // The note below joins this block instead of starting another, which keeps it with its golfer.
    blocks.push_back({ListLine(g)});
    if (const std::optional<int> worked = ListHandicap(g).worked) {
      TextColumns note;
      note.Put(3, WorkedHandicapNote(*worked));
      blocks.back().push_back(note.Text());
    }
  }
  return TextPages(kTitle, today, ListColumnNames(), 75, blocks);
}
