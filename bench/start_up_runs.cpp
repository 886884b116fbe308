// Start-up and exit: golf to its complete menu and out again on Esc, beside a minimal curses
// program that draws one boxed screen and exits.
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "bench/golf_screens.h"
#include "bench/runs.h"

namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A duration counted in double keeps the fraction of a millisecond that a whole-number count would
// cut off.
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

// Both clocks start before the action they time: the first before the program is launched, so
// launching counts, and the second before Esc is sent. exit_ms stays 0 until golf has ended with
// status 0 within ten seconds.
StartUpRun GolfStartUp(const std::string& folder) {
  const auto start = Clock::now();
  PtyProgram golf(GOLF_BINARY, folder);
  if (!AwaitMenu(golf, 0)) throw std::runtime_error("golf's menu did not appear");
  StartUpRun run{MsSince(start), 0};
  const auto esc = Clock::now();
  golf.Send("\x1b");
  if (golf.WaitForExit(milliseconds(10000)) != 0) throw std::runtime_error("golf did not end");
  run.exit_ms = MsSince(esc);
  return run;
}

// Times launch and exit together, as one figure, where GolfStartUp gives two.
double StartUpFloor(const std::string& folder) {
  const auto start = Clock::now();
  PtyProgram floor(START_UP_FLOOR_BINARY, folder);
  if (floor.WaitForExit(milliseconds(10000)) != 0) {
    throw std::runtime_error("the start-up floor failed");
  }
  return MsSince(start);
}

// Returns -1 when strace cannot be run, which keeps "not measured" apart from a true count of 0.
int SyncCallsToExit(const std::string& folder) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) return -1;
  // The trace lies in the run's own folder and is removed once counted; a throw before that leaves
  // it there.
  const std::string trace = folder + "/syncs.trace";
  {
    PtyProgram golf({strace, "-f", "-qq", "-o", trace, "-e",
                     "trace=fsync,fdatasync,syncfs,sync,sync_file_range,msync", GOLF_BINARY},
                    folder);
    if (!AwaitMenu(golf, 0)) throw std::runtime_error("golf's menu did not appear under strace");
    golf.Send("\x1b");
    if (golf.WaitForExit(milliseconds(10000)) != 0) throw std::runtime_error("golf did not end");
  }
  // Read only after the wait above has succeeded, when the traced run is over.
  std::ifstream in(trace);
  int calls = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("sync") != std::string::npos && line.find("exited") == std::string::npos) {
      ++calls;
    }
  }
  unlink(trace.c_str());
  return calls;
}
