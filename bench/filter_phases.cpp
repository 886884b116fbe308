// The filter without a terminal: the time of each step of its file work, from Enter on its
// warning until it waits for the key on its final screen, over rounds of 1000 golfers half
// marked. Each round runs in a fresh process that has started up and then idled a while, as
// golf has when the secretary presses Enter; with "warm", all rounds run in this process one
// after another. Prints each step's median and quartiles and the whole.
//
//   golf_filter_phases [ROUNDS] [warm]
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <sstream>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench/figure.h"
#include "bench/golfer_file.h"
#include "console/keys.h"
#include "maintenance/filter_marked_records.h"

namespace {

using Clock = std::chrono::steady_clock;

class NoDisplay : public Display {
 public:
  void Present(const Screen&) override {}
  void Bell() override {}
};

// Enter twice; the time of the poll that takes the second, the filter's last key.
class TwoEnters : public KeySource {
 public:
  std::string Poll() override {
    if (left_ == 0) return "";
    if (--left_ == 0) last_key_ = Clock::now();
    return keys::kEnter;
  }
  void Wait(int) override {}
  Clock::time_point last_key_;

 private:
  int left_ = 2;
};

class StillClock : public ::Clock {
 public:
  LocalTime Now() override { return {2026, 12, 25, 9, 0, 0, 0}; }
};

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void FreshData(const std::string& folder) {
  const std::string path = folder + "/GOLF.DAT";
  WriteGolfers(path, 1000, true);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) throw std::runtime_error("cannot sync " + path);
}

// One filter; the time from the start to each step (the last of steps of the same name).
using Steps = std::vector<std::pair<std::string, double>>;

Steps FilterOnce(const std::string& folder, bool idle_first) {
  NoDisplay display;
  TwoEnters keys;
  StillClock clock;
  MemoryPrinterSink printer;
  Console con{display, keys, clock, printer};
  Store store;
  store.directory = folder;
  GolferRecord buffer;
  StartUp(con, store, buffer);
  if (idle_first) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Steps steps;
  const auto start = Clock::now();
  FilterMarkedRecords(con, store, buffer, [&](std::string_view step) {
    const double at = Ms(start, Clock::now());
    if (!steps.empty() && steps.back().first == step) {
      steps.back().second = at;
    } else {
      steps.emplace_back(step, at);
    }
  });
  steps.emplace_back("final screen (index rebuilt)", Ms(start, keys.last_key_));
  if (store.fd >= 0) close(store.fd);
  return steps;
}

// The filter run in a child process, its steps sent back as lines "ms<TAB>step".
Steps FilterInChild(const std::string& folder) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("no child");
  if (child == 0) {
    close(out[0]);
    std::string text;
    for (const auto& [step, at] : FilterOnce(folder, true)) {
      text += std::to_string(at) + "\t" + step + "\n";
    }
    const bool sent = write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(sent ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (status != 0) throw std::runtime_error("the filter's child failed");
  Steps steps;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    steps.emplace_back(line.substr(tab + 1), std::stod(line.substr(0, tab)));
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = std::max(argc > 1 ? std::atoi(argv[1]) : 30, 1);
  char folder_name[] = "/tmp/golf-phases-XXXXXX";
  if (mkdtemp(folder_name) == nullptr) return 1;
  const std::string folder = folder_name;
  const bool warm = argc > 2 && std::string(argv[2]) == "warm";
  try {
    FreshData(folder);
    FilterOnce(folder, false);  // makes DELETED.DTA and GOLF.LOG, as a club's folder has them
    std::vector<std::string> order;
    std::map<std::string, Samples> phase;
    Samples whole;
    for (int r = 0; r < rounds; ++r) {
      FreshData(folder);
      double before = 0;
      for (const auto& [step, at] : warm ? FilterOnce(folder, false) : FilterInChild(folder)) {
        if (!phase.count(step)) order.push_back(step);
        phase[step].Add(at - before);
        before = at;
      }
      whole.Add(before);
    }
    std::printf("the filter without a terminal (%s), 1000 golfers half marked, %d rounds: ms to"
                " each step from the one before, median (quartiles)\n",
                warm ? "warm, one process" : "a fresh process idle before Enter", rounds);
    for (const std::string& step : order) {
      const Samples& s = phase[step];
      std::printf("  %-36s %7.3f (%.3f to %.3f)\n", step.c_str(), s.Median(), s.Quantile(0.25),
                  s.Quantile(0.75));
    }
    std::printf("  %-36s %7.3f (%.3f to %.3f)\n", "whole", whole.Median(), whole.Quantile(0.25),
                whole.Quantile(0.75));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_filter_phases: %s\n", e.what());
  }
  for (const char* name : {"GOLF.DAT", "DELETED.DTA", "GOLF.LOG", "GOLFFILT.DAT", "GOLF.BAK"}) {
    unlink((folder + "/" + name).c_str());
  }
  rmdir(folder.c_str());
  return 0;
}
