#pragma once
// Typed key names: the lookup and the duplicate test that the operations run on what the
// user typed (already upper-cased), and the key names that cannot be stored.
#include <string_view>

#include "store/store.h"

// FindKey, and when the exact key is not in the index, the first entry whose key matches
// after upper-casing: files of older versions hold accented letters of key names in lower
// case ("MüLLER"), and those golfers are found by either spelling. Sets Found and, when
// found, IndexPosition and the buffer; a miss leaves the buffer untouched.
bool FindKeyName(Store& store, std::string_view key, GolferRecord& buffer);
// The same test without reading a record: IndexPosition and the buffer stay as they were.
bool KeyNameInIndex(const Store& store, std::string_view key);
// Empty or blanks only: such a golfer could never be looked up again.
bool IsBlankKeyName(std::string_view key);
