#include "store/saved_change.h"

#include "store/data_file.h"
#include "store/journal_file.h"

std::error_code SaveChange(Store& store, int n, const GolferRecord& golfer,
                           const std::vector<JournalEntry>& entries) {
  // The record is synced before its lines are written: the journal never tells of a change
  // that GOLF.DAT does not hold.
  WriteRecord(store, n, golfer);
  return AppendJournal(store, entries);
}

std::error_code SaveChange(DataFileReplacement& replacement,
                           const std::vector<std::string>& archive_lines,
                           const std::vector<JournalEntry>& entries) {
  return replacement.Install(&archive_lines, entries);
}

std::error_code SaveChange(DataFileReplacement& replacement,
                           const std::vector<JournalEntry>& entries) {
  return replacement.Install(nullptr, entries);
}
