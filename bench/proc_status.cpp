/*
 * Scans a process's status text for its memory high-water mark, which must happen while that
 * process is still running.
 */
#include "bench/proc_status.h"

#include <fstream>
#include <sstream>
#include <string>

long PeakResidentKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      long kib = -1;
      fields >> kib;
      return kib;
    }
  }
  return -1;
}
