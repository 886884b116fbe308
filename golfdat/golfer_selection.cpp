/*
 * Filters and sorts golfers for a list, and brings a typed key name into the form it is looked up
 * in. The sort works on the function's own copy, and each order falls back on the key name for
 * ties.
 */
#include "golfdat/golfer_selection.h"

#include <algorithm>

#include "golfdat/listed_handicap.h"
#include "store/key_index.h"
#include "text/cp437.h"
#include "text/upper_case.h"

std::string TypedKeyName(std::string_view utf8) { return UpperCase(Utf8ToCp437(utf8)); }

std::vector<GolferRecord> SelectGolfers(std::vector<GolferRecord> golfers, ListOrder order,
                                        bool include_marked) {
  if (!include_marked) {
    std::erase_if(golfers, [](const GolferRecord& g) { return g.IsMarked(); });
  }
  const auto by_key = [](const GolferRecord& a, const GolferRecord& b) {
    return CompareKeys(a.KeyName.Text(), b.KeyName.Text()) < 0;
  };
  std::stable_sort(golfers.begin(), golfers.end(),
                   [&](const GolferRecord& a, const GolferRecord& b) {
                     if (order == ListOrder::ByHandicap) {
                       // A golfer without a handicap yet comes after every handicap.
                       if (HasHandicap(a) != HasHandicap(b)) return HasHandicap(a);
                       // Two golfers without a handicap are not compared by the Handicap field but
                       // fall through to the key name.
                       if (HasHandicap(a) && a.Handicap != b.Handicap) {
                         return a.Handicap < b.Handicap;
                       }
                     }
                     if (order == ListOrder::ByCard && a.CardNumber != b.CardNumber) {
                       return a.CardNumber < b.CardNumber;
                     }
                     return by_key(a, b);
                   });
  return golfers;
}
