#include "golfers/key_name.h"

#include <algorithm>
#include <string>

#include "store/key_index.h"
#include "store/key_name_match.h"

namespace {

// The first index position whose key, in the form typed keys are compared with, is the key;
// 0 when there is none. Runs only after the exact search has failed, over at most 1000 keys.
int UpperCasedPosition(const Store& store, std::string_view key) {
  const int n = std::min<int>(store.RecordCount, kMaxRecords);
  for (int p = 1; p <= n; ++p) {
    if (ComparableKeyName(store.KeyIndex[static_cast<size_t>(p)].Key.Text()) == key) return p;
  }
  return 0;
}

}  // namespace

bool FindKeyName(Store& store, std::string_view key, GolferRecord& buffer) {
  if (FindKey(store, key, buffer)) return true;
  const int position = UpperCasedPosition(store, key);
  return position != 0 && ReadEntryRecord(store, position, buffer);
}

bool KeyNameInIndex(const Store& store, std::string_view key) {
  return KeyInIndex(store, key) || UpperCasedPosition(store, key) != 0;
}

bool IsBlankKeyName(std::string_view key) {
  return key.find_first_not_of(' ') == std::string_view::npos;
}
