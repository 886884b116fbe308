#pragma once
// DELETED.DTA read back: the archive lines the filter appends, one golfer each, as the
// golfers that restore can bring back.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "store/golfer_record.h"

struct ArchivedGolfer {
  uint64_t line = 0;  // of DELETED.DTA, from 1
  // As it is brought back: unmarked, Reserved zero, TotalScores the number of pairs up to
  // the last one that is not 0 and 0.
  GolferRecord golfer;
};

// More key names than this kept from one archive are too many: ten files as full as golf
// takes, each archived whole.
inline constexpr size_t kMostArchivedKeys = 10 * 1000;

// The golfers of the archive at the path whose key names are wanted (all when `wanted` is
// empty), read a line at a time: archive lines (store/archive_line.h) ended by CR LF (or LF).
// One per key name, the last line of the archive for it (a filter stopped and run again
// archives a golfer twice), in the order of those lines. A line that is no archive line is
// told on err by its number and passed over, past BoundedFaults' most only counted. Throws
// GolfDatUnreadable, and for more than kMostArchivedKeys key names wanted.
std::vector<ArchivedGolfer> ReadArchive(const std::string& path,
                                        const std::function<bool(const GolferRecord&)>& wanted,
                                        std::ostream& err);
