#pragma once
// DELETED.DTA read back: the archive lines the filter appends, one golfer each, as the
// golfers that restore can bring back.
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

struct ArchivedGolfer {
  int line = 0;  // of DELETED.DTA, from 1
  // As it is brought back: unmarked, Reserved zero, TotalScores the number of pairs up to
  // the last one that is not 0 and 0.
  GolferRecord golfer;
};

struct ArchiveContents {
  // One per key name, the last line of the archive for it, in the order of those lines.
  std::vector<ArchivedGolfer> golfers;
  std::vector<int> unreadable_lines;  // lines that are no archive line
};

// The golfers of the archive's text, archive lines (store/archive_line.h) ended by CR LF (or
// LF). A key name archived more than once (a filter stopped and run again) gives the golfer
// of its last line.
ArchiveContents ReadArchive(std::string_view text);
