#pragma once
// A change to the golfers saved together with the journal's lines that tell of it: every
// writer of GOLF.DAT goes through here, so that no change is saved without its lines.
#include <string>
#include <system_error>
#include <vector>

#include "store/golfer_record.h"
#include "store/journal_entry.h"
#include "store/replace_data_file.h"
#include "store/store.h"

// Writes the golfer as record n (on disk when this returns), then appends the entries to
// GOLF.LOG, synced: a stop loses at most the lines, never the change. File failures of
// GOLF.DAT throw; the journal's failure is returned for the caller to show.
std::error_code SaveChange(Store& store, int n, const GolferRecord& golfer,
                           const std::vector<JournalEntry>& entries);

// Puts the replacement in place of GOLF.DAT with the archive lines appended to DELETED.DTA
// (created when missing, also for no lines) and the entries appended to GOLF.LOG once the
// new file is in place; the store's data file must be opened again after. File failures
// throw (GOLF.DAT is then the old file, unless the new one is in place); the journal's
// failure is returned for the caller to show.
std::error_code SaveChange(DataFileReplacement& replacement,
                           const std::vector<std::string>& archive_lines,
                           const std::vector<JournalEntry>& entries);
// The same for a replacement that archives nobody: DELETED.DTA is left as it is.
std::error_code SaveChange(DataFileReplacement& replacement,
                           const std::vector<JournalEntry>& entries);
