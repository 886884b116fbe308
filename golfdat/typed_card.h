#pragma once
// A card as the secretary types it at the terminal for golfdat post -.
#include <optional>
#include <string_view>
#include <vector>

#include "golfdat/score_posting.h"

// A typed line read: the row to post, or what is wrong with the line.
struct TypedCard {
  std::optional<SheetRow> row;     // none when the line is not a card
  std::vector<SheetFault> faults;  // what is wrong with the line; none when row is there
};

// "KEY NAME, SCORE" or "KEY NAME, SCORE, COURSE RATING" (UTF-8) as sheet line `line`: the
// numbers are the last one or two fields, so a key name may hold a comma; blanks around
// the numbers do not count. The fields are columns 1, 2 and 3.
TypedCard ReadTypedCard(std::string_view text, int line);
