#pragma once
// GOLF.LOG, the journal of every change golf writes, beside GOLF.DAT. golf only appends to
// it and never reads it, so a missing or damaged journal cannot stop golf.
#include <system_error>
#include <vector>

#include "store/journal_entry.h"
#include "store/store.h"

// Appends the entries' lines to GOLF.LOG in one write and syncs it; a new GOLF.LOG is created
// and its name synced into the folder. The file is never reached through a link: a symbolic
// link, a file with a second hard link or anything but a regular file is refused and left as
// it is. A last line cut short by an earlier stop is ended first. Returns the failure
// (nothing is then added to the file) instead of throwing: the data change the lines tell
// of is already written and stands.
std::error_code AppendJournal(const Store& store, const std::vector<JournalEntry>& entries);
