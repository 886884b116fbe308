#pragma once
// GOLF.DAT files for the benchmarks: golfers with different names, dates and 0 to 20 scores
// each, in no key order, the same file for the same arguments.
#include <string>

// Writes `count` golfers to path; when `half_marked`, every second golfer written is marked
// for deletion. Throws std::runtime_error when it cannot.
void WriteGolfers(const std::string& path, int count, bool half_marked = false);
