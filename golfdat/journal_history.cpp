#include "golfdat/journal_history.h"

#include <algorithm>
#include <map>

#include "store/journal_line.h"
#include "text/cp437.h"
#include "text/upper_case.h"
#include "text/whole_number.h"

namespace {

// The key name a change gave up, when the entry is one.
std::optional<std::string> OldKeyName(const JournalEntry& entry) {
  if (entry.action != journal::kChanged) return std::nullopt;
  for (size_t i = 0; i + 2 < entry.details.size(); i += 3) {
    if (entry.details[i] == "KeyName") return entry.details[i + 1];
  }
  return std::nullopt;
}

std::string Handicaps(const JournalEntry& entry) {
  const std::string after = std::to_string(entry.after);
  if (!entry.before) return "handicap " + after + " (new)";
  if (*entry.before == entry.after) return "handicap " + after;
  return "handicap " + std::to_string(*entry.before) + " -> " + after;
}

std::string ActionWords(const std::string& action) {
  static const std::map<std::string, std::string> kWords = {
      {journal::kAdded, "added"},         {journal::kScoresAdded, "scores added"},
      {journal::kChanged, "changed"},     {journal::kCorrected, "corrected"},
      {journal::kMarked, "marked"},       {journal::kUnmarked, "unmarked"},
      {journal::kKept, "kept by filter"}, {journal::kArchived, "archived by filter"},
      {journal::kImported, "imported"},   {journal::kRestored, "restored"}};
  const auto found = kWords.find(action);
  return found == kWords.end() ? action : found->second;
}

std::string Details(const JournalEntry& entry) {
  std::string text;
  if (entry.action == journal::kRestored) return "from " + entry.details.front();
  if (entry.action == journal::kScoresAdded || entry.action == journal::kImported) {
    for (const std::string& pair : entry.details) text += (text.empty() ? "" : " ") + pair;
    return text;
  }
  for (size_t i = 0; i + 2 < entry.details.size(); i += 3) {
    if (!text.empty()) text += "; ";
    text += entry.details[i] + " \"" + entry.details[i + 1] + "\" -> \"" + entry.details[i + 2] +
            "\"";
  }
  return text;
}

}  // namespace

std::string Padded(const std::string& text, size_t width) {
  const size_t characters = static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
  }));
  return characters >= width ? text : text + std::string(width - characters, ' ');
}

std::vector<JournalEntry> ReadJournalText(std::string_view text, const std::string& path,
                                          std::ostream& err) {
  std::vector<JournalEntry> entries;
  size_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    ++number;
    if (std::optional<JournalEntry> entry = ParseJournalLine(text.substr(at, end - at))) {
      entries.push_back(std::move(*entry));
    } else {
      err << "golfdat: " << path << ":" << number << ": warning: not a journal line, left out\n";
    }
    at = end + 1;
  }
  return entries;
}

std::optional<std::string> SinceDate(std::string_view argument) {
  std::string_view year, month, day;
  if (argument.size() == 10 && argument[4] == '-' && argument[7] == '-') {
    year = argument.substr(0, 4), month = argument.substr(5, 2), day = argument.substr(8, 2);
  } else if (argument.size() == 10 && argument[2] == '-' && argument[5] == '-') {
    month = argument.substr(0, 2), day = argument.substr(3, 2), year = argument.substr(6, 4);
  } else {
    return std::nullopt;
  }
  const std::optional<int16_t> y_read = ReadWholeNumber(year, Sign::kNone).value,
                               m_read = ReadWholeNumber(month, Sign::kNone).value,
                               d_read = ReadWholeNumber(day, Sign::kNone).value;
  if (!y_read || !m_read || !d_read) return std::nullopt;
  const int y = *y_read, m = *m_read, d = *d_read;
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) {
    return std::nullopt;
  }
  return std::string(year) + "-" + std::string(month) + "-" + std::string(day);
}

std::vector<JournalEntry> EntriesSince(const std::vector<JournalEntry>& entries,
                                       const std::string& since) {
  std::vector<JournalEntry> picked;
  for (const JournalEntry& entry : entries) {
    if (entry.when.substr(0, 10) >= since) picked.push_back(entry);
  }
  return picked;
}

std::vector<JournalEntry> GolferHistory(const std::vector<JournalEntry>& entries,
                                        const std::string& key) {
  // Walked from the newest entry back, with the key name the golfer had at each point.
  // Upper-cased as golf upper-cases a typed key: in code page 437, accented letters too.
  std::string name = Cp437ToUtf8(UpperCase(Utf8ToCp437(key)));
  std::vector<JournalEntry> picked;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->key != name) continue;
    picked.push_back(*entry);
    if (IsAddition(entry->action)) break;  // older entries are an earlier golfer's
    if (const std::optional<std::string> old = OldKeyName(*entry)) name = *old;
  }
  std::reverse(picked.begin(), picked.end());
  return picked;
}

std::string HistoryLine(const JournalEntry& entry) {
  std::string line = entry.when + "  " + Padded(ActionWords(entry.action), 18) + "  " +
                     Padded(entry.key, 30) + "  " + Handicaps(entry);
  const std::string details = Details(entry);
  if (!details.empty()) line += "  " + details;
  return line + "\n";
}

std::vector<Revision> RevisionsSince(const std::vector<JournalEntry>& entries,
                                     const std::string& since) {
  struct State {
    Revision revision;
    bool archived = false;
  };
  std::map<std::string, State> golfers;  // by the key name each golfer has now
  for (const JournalEntry& entry : entries) {
    if (const std::optional<std::string> old = OldKeyName(entry)) {
      const auto found = golfers.find(*old);
      if (found != golfers.end()) {
        State moved = found->second;
        golfers.erase(found);
        golfers[entry.key] = moved;
      }
    }
    if (entry.when.substr(0, 10) < since) continue;
    auto [at, first] = golfers.try_emplace(entry.key);
    State& state = at->second;
    if (first || IsAddition(entry.action)) {
      state.revision.old_handicap = entry.before;
    }
    state.revision.key = entry.key;
    state.revision.new_handicap = entry.after;
    // Only a new handicap dates the revision; a filter keeping the golfer does not.
    if (!entry.before || *entry.before != entry.after) {
      state.revision.changed = entry.when.substr(0, 10);
    }
    state.archived = entry.action == journal::kArchived;
  }
  std::vector<Revision> revisions;
  for (const auto& [key, state] : golfers) {
    const Revision& r = state.revision;
    if (state.archived || (r.old_handicap && *r.old_handicap == r.new_handicap)) continue;
    revisions.push_back(r);
  }
  return revisions;
}
