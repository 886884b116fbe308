#pragma once
// The in-memory key-name index and the lookup of a golfer by key name.
#include <string_view>

#include "store/store.h"

// Key order: unsigned character codes, the first difference decides, a prefix sorts first.
int CompareKeys(std::string_view a, std::string_view b);

// Entries 1 to RecordCount from records 1 to RecordCount (read through the buffer, which is
// left holding the last record), then SortIndex. Needs RecordCount <= kMaxRecords.
void LoadIndex(Store& store, GolferRecord& buffer);
// Shell sort of entries 1 to RecordCount with a halving gap; each pass stops at the previous
// pass's last exchange. Equal keys are never exchanged.
void SortIndex(Store& store);
// Binary search for the text among the keys without their trailing blanks. When found, reads
// the golfer into the buffer and sets IndexPosition; sets Found either way. When not found
// the buffer is untouched and IndexPosition is the position last compared.
bool FindKey(Store& store, std::string_view text, GolferRecord& buffer);
// The search of FindKey alone: reads nothing, changes neither IndexPosition nor the buffer.
bool KeyInIndex(const Store& store, std::string_view text);
// Reads the golfer of index entry `position` by the entry's own record number (not by a search,
// so a file holding a key name twice still yields the golfer of this very entry) and makes it
// the found entry (IndexPosition, Found). False, with the buffer untouched, when there is no
// golfer there or the record's key is not the entry's.
bool ReadEntryRecord(Store& store, int position, GolferRecord& buffer);
// The key of entry p as an index key: the 30-character KeyName and 5 blanks.
void SetIndexEntry(Store& store, int position, int record_number, const GolferRecord& record);
