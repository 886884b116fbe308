#pragma once
// Which golfers a list shows and in which order, and which golfer a typed key name names.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"
#include "store/key_name_match.h"

enum class ListOrder { ByName, ByHandicap, ByCard };

// The golfers in the order asked for: by key name (as golf's index orders them), by
// handicap (lowest first, golfers who hold no score yet last) or by card number, ties by key
// name. Golfers marked for deletion are left out unless include_marked.
std::vector<GolferRecord> SelectGolfers(std::vector<GolferRecord> golfers, ListOrder order,
                                        bool include_marked);

// A key name as typed (UTF-8) in the form it is looked up in: code page 437, upper-cased as
// golf upper-cases a typed key name (accented letters too).
std::string TypedKeyName(std::string_view utf8);

// The first of the items whose golfer (golfer_of(item)) has the key name exactly, else the
// first whose key name matches it as golf matches a typed key (ComparableKeyName); the end
// when none does. The key is upper-cased, as typed key names are.
template <class Items, class GolferOf>
auto FindKeyName(const Items& items, std::string_view key, GolferOf golfer_of) {
  const auto exact = std::find_if(items.begin(), items.end(), [&](const auto& item) {
    return golfer_of(item).KeyName.Trimmed() == key;
  });
  if (exact != items.end()) return exact;
  return std::find_if(items.begin(), items.end(), [&](const auto& item) {
    return ComparableKeyName(golfer_of(item).KeyName.Text()) == key;
  });
}
