#pragma once
// golfdat run in the test's process on string streams, with a fixed date.
#include <sstream>
#include <string>
#include <vector>

#include "golfdat/golfdat_command.h"

struct GolfdatRun {
  int status;
  std::string out, err;
};

inline GolfdatRun Golfdat(const std::vector<std::string>& arguments,
                          const FileStepHook& hook = {}) {
  std::ostringstream out, err;
  const int status = RunGolfdat(arguments, GolfdatIo{out, err, "2026-12-23", hook});
  return {status, out.str(), err.str()};
}
