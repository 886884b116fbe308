/*
 * Builds journal entries from golfer records, before or after a change, without writing them
 * anywhere. Each builder starts from a common entry holding the time, action, key name and
 * handicaps, then adjusts the handicaps and adds details for its action. Builders that compare two
 * records or count new scores return nothing when there is nothing to tell, so their callers must
 * test the result.
 */
#include "store/journal_entry.h"

#include <algorithm>

#include "text/cp437.h"
#include "text/trim.h"

namespace {

template <size_t N>
std::string Utf8(const FixedText<N>& field) {
  return Cp437ToUtf8(field.Trimmed());
}

// Takes the key name and the later handicap from the given golfer, so callers with two records
// pass the newer one.
JournalEntry Entry(const std::string& when, const char* action, const GolferRecord& golfer,
                   int before) {
  return JournalEntry{when, action, Utf8(golfer.KeyName), before, golfer.Handicap, {}};
}

// "score/rating" of pairs first down to 1: the earliest of them first.
void AddPairs(std::vector<std::string>& details, const GolferRecord& golfer, int first) {
  // The bound keeps a larger count inside the score array: 25 starts at pair 20, 3 gives pairs 3,
  // 2, 1, and 0 or less adds nothing.
  for (int k = std::min(first, layout::kMaxScores); k >= 1; --k) {
    details.push_back(std::to_string(golfer.Score[static_cast<size_t>(k)]) + "/" +
                      std::to_string(golfer.CourseRating[static_cast<size_t>(k)]));
  }
}

// Adds three details for each difference, so the length stays a multiple of three and an empty
// list means that nothing changed.
void AddChange(std::vector<std::string>& details, const std::string& name,
               const std::string& old_value, const std::string& new_value) {
  if (old_value == new_value) return;
  details.insert(details.end(), {name, old_value, new_value});
}

}  // namespace

// True for the two actions whose entries have no earlier handicap.
bool IsAddition(std::string_view action) {
  return action == journal::kAdded || action == journal::kImported;
}

JournalEntry GolferEntry(const std::string& when, const char* action,
                         const GolferRecord& golfer) {
  return Entry(when, action, golfer, golfer.Handicap);
}

JournalEntry AddedEntry(const std::string& when, const GolferRecord& golfer) {
  JournalEntry entry = Entry(when, journal::kAdded, golfer, 0);
  // Entry needs a number, so 0 is passed and cleared here; a new golfer thus differs from one
  // whose handicap was 0.
  entry.before.reset();
  return entry;
}

JournalEntry ImportedEntry(const std::string& when, const GolferRecord& golfer) {
  JournalEntry entry = Entry(when, journal::kImported, golfer, 0);
  entry.before.reset();
  AddPairs(entry.details, golfer, golfer.TotalScores);
  return entry;
}

JournalEntry RestoredEntry(const std::string& when, const GolferRecord& golfer,
                           const std::string& from) {
  JournalEntry entry = GolferEntry(when, journal::kRestored, golfer);
  entry.details.push_back(from);
  return entry;
}

std::optional<JournalEntry> ChangeEntry(const std::string& when, const GolferRecord& before,
                                        const GolferRecord& after) {
  JournalEntry entry = Entry(when, journal::kChanged, after, before.Handicap);
  // These edits are logged with an unchanged handicap, even if the two records differ in it. A
  // card number going from 12 to 15 gives the details "CardNumber", "12", "15".
  entry.after = before.Handicap;
  // The key name compares as golf compares it: trailing blanks are padding.
  AddChange(entry.details, "KeyName", Utf8(before.KeyName), Utf8(after.KeyName));
  AddChange(entry.details, "Date", Utf8(before.Date), Utf8(after.Date));
  AddChange(entry.details, "LastName", Utf8(before.LastName), Utf8(after.LastName));
  AddChange(entry.details, "FirstName", Utf8(before.FirstName), Utf8(after.FirstName));
  AddChange(entry.details, "CardNumber", std::to_string(before.CardNumber),
            std::to_string(after.CardNumber));
  // Differences in other fields, such as scores or the mark, do not count here and alone make no
  // entry.
  if (entry.details.empty()) return std::nullopt;
  return entry;
}

// Here the handicap may move, so the entry keeps the old one from before and the new one from
// after. With 2 scores added, pair 2 is listed and then pair 1.
std::optional<JournalEntry> ScoresEntry(const std::string& when, const GolferRecord& before,
                                        const GolferRecord& after, int added) {
  if (added <= 0) return std::nullopt;
  JournalEntry entry = Entry(when, journal::kScoresAdded, after, before.Handicap);
  // Pair 1 is the newest; scores added beyond 20 have already dropped out again.
  AddPairs(entry.details, after, added);
  return entry;
}

std::optional<JournalEntry> CorrectionEntry(const std::string& when, const GolferRecord& before,
                                            const GolferRecord& after) {
  JournalEntry entry = Entry(when, journal::kCorrected, after, before.Handicap);
  entry.after = before.Handicap;
  // Compares all positions, whatever TotalScores says, and numbers them as the record does: score
  // 3 corrected from 85 to 83 gives "Score 3", "85", "83".
  for (size_t k = 1; k <= layout::kMaxScores; ++k) {
    const std::string n = std::to_string(k);
    AddChange(entry.details, "Score " + n, std::to_string(before.Score[k]),
              std::to_string(after.Score[k]));
    AddChange(entry.details, "CourseRating " + n, std::to_string(before.CourseRating[k]),
              std::to_string(after.CourseRating[k]));
  }
  if (entry.details.empty()) return std::nullopt;
  return entry;
}
