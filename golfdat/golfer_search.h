#pragma once
// The golfers whose names hold the words the secretary types, for golfdat find.
#include <string>
#include <vector>

#include "store/golfer_record.h"

// The golfers whose key name, last name or first name holds every typed word (UTF-8; a
// text with blanks is taken word by word), compared folded (text/fold.h), so that case and
// accents do not count: müller, MULLER and Müller all find Müller. Best first: the golfer
// whose key name is the typed words themselves; then by how well the words stand, summed
// over the words (a whole word of a field is best, then the start of one, then anywhere
// within); ties in key order. No words find every golfer, in key order.
std::vector<GolferRecord> SearchGolfers(const std::vector<GolferRecord>& golfers,
                                        const std::vector<std::string>& typed);
