#pragma once
// The single runs the benchmark table is made of, golf's and its floors'. Each throws
// std::runtime_error when a program does not behave.
#include <string>

#include "bench/figure.h"

struct StartUpRun {
  double menu_ms;  // from the start until the main menu is complete
  double exit_ms;  // from Esc at that menu until golf has ended
};
// golf started in the folder, then Esc at its menu.
StartUpRun GolfStartUp(const std::string& folder);
// Milliseconds from the start of the start-up floor until it has drawn its screen and ended.
double StartUpFloor(const std::string& folder);

// golf's filter of the folder's GOLF.DAT: milliseconds from Enter on the warning screen until
// the final screen ("Press any key to continue...") has arrived. The binary is this build's
// golf unless another is named.
double GolfFilter(const std::string& folder, const std::string& binary = "");
// The filter floor, in this process: milliseconds to copy the folder's GOLF.DAT to a new file
// and sync the copy.
double FilterFloor(const std::string& folder);
// The replacement floor, in this process: milliseconds to write GOLF.DAT's bytes to a new
// file, sync it, rename it over GOLF.DAT and sync the folder, the least a replacement that a
// stop cannot tear does.
double ReplacementFloor(const std::string& folder);

struct KeyLatency {
  Samples golf, floor;          // microseconds from a Page Down until its last byte
  Samples golf_kib, floor_kib;  // peak resident memory of both at the end of a session
  size_t golf_bytes = 0, floor_bytes = 0, keys = 0;  // terminal bytes, keys sent to each
};
// One session: golf browsing the folder's GOLF.DAT and the echo floor, each started afresh,
// given `samples` Page Downs turn about; the figures are added to `into`.
void MeasureKeyLatency(const std::string& folder, int samples, KeyLatency& into);

// The sync calls (fsync, fdatasync and the like) golf makes from start to Esc at the menu,
// counted with strace; -1 when strace is not there.
int SyncCallsToExit(const std::string& folder);
