#pragma once
// Which golfers a list shows and in which order.
#include <vector>

#include "store/golfer_record.h"

enum class ListOrder { ByName, ByHandicap, ByCard };

// The golfers in the order asked for: by key name (as golf's index orders them), by
// handicap (lowest first) or by card number, ties by key name. Golfers marked for deletion
// are left out unless include_marked.
std::vector<GolferRecord> SelectGolfers(std::vector<GolferRecord> golfers, ListOrder order,
                                        bool include_marked);
