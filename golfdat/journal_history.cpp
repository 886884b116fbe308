/*
 * Reads the journal line by line, words its entries for printing, and follows golfers through
 * changes of key name. FindHistoryStart walks backward, exchanging the new name for the old;
 * GolferHistory goes forward from there, exchanging the old for the new. RevisionsTally keeps a
 * row per golfer changed since a date, and Revisions picks those whose handicap ended up
 * different. GolferHistory and RevisionsTally need the entries in file order, since a change of
 * name alters what later entries are matched with.
 */
#include "golfdat/journal_history.h"

#include <algorithm>
#include <map>

#include "golfdat/golfer_selection.h"
#include "store/file_names.h"
#include "store/journal_line.h"
#include "store/store.h"
#include "text/cp437.h"
#include "text/whole_number.h"

namespace {

// The key name a change gave up, when the entry is one.
std::optional<std::string> OldKeyName(const JournalEntry& entry) {
  if (entry.action != journal::kChanged) return std::nullopt;
  // Details of a change come in threes: field, old value, new value. Testing i + 2 passes over an
  // incomplete last group, where size() - 2 would wrap around on an empty list.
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
  // Counts characters, not bytes, so that columns line up: "MÜLLER" is 7 bytes but 6 characters
  // and gets 24 blanks at width 30.
  const size_t characters = static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
  }));
  return characters >= width ? text : text + std::string(width - characters, ' ');
}

JournalReading::JournalReading(const std::string& path, std::ostream& err)
    : lines_(path, std::string(kJournalFileName) + " file", true), path_(path), left_out_(err) {}

bool JournalReading::Next(JournalEntry& entry) {
  while (lines_.Next(line_)) {
    // Counts the lines left out too, so that a warning gives the line's number in the file.
    ++number_;
    std::optional<JournalEntry> parsed;
    if (!lines_.cut()) parsed = ParseJournalLine(line_);
    if (parsed) {
      entry = std::move(*parsed);
      return true;
    }
    left_out_.Tell(path_ + ":" + std::to_string(number_) + ": warning: not a journal line, left out");
  }
  left_out_.TellRest(path_ + ": warning: ", "lines that are not journal lines, left out");
  return false;
}

std::optional<std::string> SinceDate(std::string_view argument) {
  std::string_view year, month, day;
  if (argument.size() == 10 && argument[4] == '-' && argument[7] == '-') {
    year = argument.substr(0, 4), month = argument.substr(5, 2), day = argument.substr(8, 2);
  } else if ((argument.size() == 10 || argument.size() == 8) && argument[2] == '-' &&
             argument[5] == '-') {
    month = argument.substr(0, 2), day = argument.substr(3, 2), year = argument.substr(6);
  } else {
    return std::nullopt;
  }
  const std::optional<int16_t> y_read = ReadWholeNumber(year, Sign::kNone).value,
                               m_read = ReadWholeNumber(month, Sign::kNone).value,
                               d_read = ReadWholeNumber(day, Sign::kNone).value;
  if (!y_read || !m_read || !d_read) return std::nullopt;
  int y = *y_read;
  // "07-04-98" becomes "1998-07-04"; a year typed as 69 is 1969, and 68 is 2068.
  if (year.size() == 2) y += y >= 69 ? 1900 : 2000;
  if (!IsCalendarDate(y, *m_read, *d_read)) return std::nullopt;
  return std::to_string(y) + "-" + std::string(month) + "-" + std::string(day);
}

bool IsSince(const JournalEntry& entry, const std::string& since) {
  // Both texts are year first with fixed widths, so comparing them as text compares the dates; the
  // day itself counts.
  return entry.when.substr(0, 10) >= since;
}

std::optional<HistoryStart> FindHistoryStart(const std::string& path, const std::string& key) {
  // Upper-cased as golf upper-cases a typed key: in code page 437, accented letters too.
  std::string name = Cp437ToUtf8(TypedKeyName(key));
  LineReader lines(path, std::string(kJournalFileName) + " file", true,
                   LineReader::Direction::kBackward);
  std::optional<HistoryStart> start;
  std::string line;
  while (lines.Next(line)) {
    std::optional<JournalEntry> entry;
    if (!lines.cut()) entry = ParseJournalLine(line);
    if (!entry || entry->key != name) continue;
    // Each match overwrites the start, so the oldest one stays. Say SMITH is added, renamed JONES
    // and then given scores: looking for JONES, the scores match first, the change turns the name
    // to SMITH, and SMITH's addition ends the walk.
    start = HistoryStart{lines.line_start(), name};
    if (IsAddition(entry->action)) break;  // older entries are an earlier golfer's
    if (const std::optional<std::string> old = OldKeyName(*entry)) name = *old;
    start->key = name;
  }
  return start;
}

bool GolferHistory::Takes(const JournalEntry& entry, uint64_t offset) {
  // An earlier golfer may have had the same key name, so nothing before the start is taken.
  if (offset < start_.offset) return false;
  // The entry of a change stands under the new name, so the key moves before the comparison below.
  if (const std::optional<std::string> old = OldKeyName(entry); old && *old == start_.key) {
    start_.key = entry.key;
  }
  return entry.key == start_.key;
}

std::string HistoryLine(const JournalEntry& entry) {
  std::string line = entry.when + "  " + Padded(ActionWords(entry.action), 18) + "  " +
                     Padded(entry.key, 30) + "  " + Handicaps(entry);
  const std::string details = Details(entry);
  if (!details.empty()) line += "  " + details;
  return line + "\n";
}

void RevisionsTally::Take(const JournalEntry& entry, const std::string& path) {
  // The row moves to the new name first, so that the steps below find it there and its old
  // handicap is kept.
  if (const std::optional<std::string> old = OldKeyName(entry)) {
    if (auto found = golfers_.extract(*old)) golfers_.insert_or_assign(entry.key, found.mapped());
  }
  if (!IsSince(entry, since_)) return;
  if (entry.action == std::string_view(journal::kArchived)) {
    // Left out, but kept aside (a bounded number of them) for a restore that brings one back.
    if (auto found = golfers_.extract(entry.key)) {
      // When full, the archived golfer lowest in key order is dropped, not the one archived
      // longest ago.
      if (archived_.size() >= kMostGolfers) archived_.erase(archived_.begin());
      archived_.insert_or_assign(entry.key, found.mapped());
    }
    return;
  }
  auto [at, first] = golfers_.try_emplace(entry.key);
  if (first) {
    // A golfer who comes back takes up the row set aside, old handicap included, and is not
    // treated as new.
    if (auto back = archived_.extract(entry.key)) {
      at->second = back.mapped();
      first = false;
    }
  }
  if (golfers_.size() > kMostGolfers) {
    throw GolfDatUnreadable(path + ": more than " + std::to_string(kMostGolfers) +
                            " golfers changed since " + since_ + " and not archived; golf holds " +
                            std::to_string(kMaxRecords) + " at a time");
  }
  Tally& tally = at->second;
  Revision& revision = tally.revision;
  // Later changes leave this alone: 14 -> 13 and then 13 -> 12 gives 14 as the old handicap and 12
  // as the new. An addition sets it afresh, even on a row brought back from archived_.
  if (first || IsAddition(entry.action)) revision.old_handicap = entry.before;
  revision.key = entry.key;
  // An import of a golfer without scores gives no handicap until a score is added.
  if (entry.action == std::string_view(journal::kImported)) tally.scoreless = entry.details.empty();
  if (entry.action == std::string_view(journal::kScoresAdded)) tally.scoreless = false;
  revision.new_handicap = tally.scoreless ? std::nullopt : std::optional<int>(entry.after);
  // Only a new handicap dates the revision; a filter keeping the golfer does not.
  if (!entry.before || *entry.before != entry.after) revision.changed = entry.when.substr(0, 10);
}

std::vector<Revision> RevisionsTally::Revisions() const {
  std::vector<Revision> revisions;
  for (const auto& [key, tally] : golfers_) {
    const Revision& r = tally.revision;
    // A golfer without an old handicap is listed even when there is no new one; comparing the two
    // empty values alone would drop the row. One who went 14 -> 13 -> 14 is left out.
    if (r.old_handicap && r.new_handicap == r.old_handicap) continue;
    revisions.push_back(r);
  }
  return revisions;
}
