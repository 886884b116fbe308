#pragma once
// GOLF.LOG, the journal of every change golf writes, beside GOLF.DAT. golf only appends to
// it and never reads it, so a missing or damaged journal cannot stop golf.
#include <functional>
#include <system_error>
#include <vector>

#include "store/journal_entry.h"
#include "store/store.h"

// Appends the entries' lines to GOLF.LOG in one write and syncs it; a new GOLF.LOG is created
// and its name synced into the folder. The file is never reached through a link: a symbolic
// link, a file with a second hard link or anything but a regular file is refused and left as
// it is. A last line cut short by an earlier stop is ended first. Returns the failure
// (nothing is then added to the file) instead of throwing: the data change the lines tell
// of is already written and stands. written, when given, runs between the write and the
// sync, with the lines' writeback started, and syncs the store's folder itself (so that a new
// GOLF.LOG's name needs no sync of its own); it runs only once the lines are written. What it
// throws is thrown on, the lines then taken off again.
std::error_code AppendJournal(const Store& store, const std::vector<JournalEntry>& entries,
                              const std::function<void()>& written = {});
