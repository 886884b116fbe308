#pragma once
// What the lists show as a golfer's handicap: none for a golfer who holds no score yet (0
// would read as a scratch player), and what the held scores give when a correction left the
// stored handicap as it was.
#include <optional>
#include <string>

#include "store/golfer_record.h"

struct ListedHandicap {
  std::optional<int> stored;  // the record's Handicap; none while no score is held
  std::optional<int> worked;  // what the held scores give, only where it differs from stored
};

// The golfer's handicap as the lists show it.
ListedHandicap ListHandicap(const GolferRecord& golfer);
// Whether the golfer holds a score, and so has a handicap.
bool HasHandicap(const GolferRecord& golfer);
// The handicap as a list shows it: the number, or "none".
std::string HandicapText(std::optional<int> handicap);
// The line told under a golfer whose stored handicap differs from what its scores give,
// no line end.
std::string WorkedHandicapNote(int worked);
