#pragma once
// The names of the files the program keeps in its data folder.

// The golfers, one 214-byte record each.
constexpr const char* kDataFileName = "GOLF.DAT";
// The new data file the filter builds beside the old one before it takes its place.
constexpr const char* kFilterFileName = "GOLFFILT.DAT";
// The old data file that an earlier golf's filter, which replaced GOLF.DAT by two renames,
// could leave when stopped between them; start-up takes it back. The filter now makes one
// rename and no GOLF.BAK.
constexpr const char* kBackupFileName = "GOLF.BAK";
// The archive of filtered-out golfers, one line each.
constexpr const char* kArchiveFileName = "DELETED.DTA";
// The journal: one line for each change golf writes to the golfers.
constexpr const char* kJournalFileName = "GOLF.LOG";
