#pragma once
// The key names of GOLF.DAT closest to one that golf does not find, so that a misspelt
// card is mended at once.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

// At most `most` stored key names (cp437, without trailing blanks, each once) near the
// typed one (cp437), best first. Both are compared folded (text/fold.h), so case and accents
// do not part them. Near, in this order: the same but for case and accents; the same words
// in another order; one letter off (missing, extra, changed, or two neighbours swapped);
// the same start (one is the start of the other, or the first four letters agree); two
// letters off. Within each kind the fewer letters off, the longer same start, then key order.
std::vector<std::string> ClosestKeyNames(const std::vector<GolferRecord>& golfers,
                                         std::string_view typed, size_t most = 5);

// Letters off between a and b: insertions, deletions, changes and swaps of two neighbours
// (the optimal string alignment distance), counted up to `limit`; limit + 1 when further.
int LettersOff(std::string_view a, std::string_view b, int limit);
