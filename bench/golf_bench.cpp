// golf on a terminal, measured: (a) the time from start to the first complete main menu with
// a 1000-record GOLF.DAT, beside a minimal curses program that draws one screen and exits;
// (b) the CPU golf uses idle at the menu; (c) the bytes it sends the terminal per idle second.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "bench/pty_program.h"
#include "bench/thousand_golfers.h"
#include "store/data_file.h"
#include "store/golfer_record.h"
#include "store/key_index.h"
#include "store/store.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string g_folder;        // holds the 1000-record GOLF.DAT
std::string g_empty_folder;  // holds an empty GOLF.DAT
std::vector<double> g_golf_ms;
std::vector<double> g_golf_empty_ms;
std::vector<double> g_minimal_ms;

// The menu is complete once its last line has been drawn and, after it, the time in row 2.
bool MenuComplete(const std::string& output) {
  static const std::string kLastLine =
      std::string(MainMenuChoices().back().key) + " - " + MainMenuChoices().back().label;
  const size_t last_line = output.find(kLastLine);
  if (last_line == std::string::npos) return false;
  for (size_t i = last_line; i + 8 <= output.size(); ++i) {
    const char* t = output.data() + i;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4]) && t[5] == ':' &&
        digit(t[6]) && digit(t[7])) {
      return true;
    }
  }
  return false;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds from start until golf has drawn its complete menu in the folder; golf is then
// ended with Esc. Negative on failure.
double GolfStartToMenu(const std::string& folder) {
  const auto start = Clock::now();
  PtyProgram golf(GOLF_BINARY, folder);
  if (!golf.ReadUntil(MenuComplete, milliseconds(10000))) return -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  golf.Send("\x1b");
  return golf.WaitForExit(milliseconds(10000)) == 0 ? ms : -1;
}

// Milliseconds from start until the minimal curses program has drawn its screen and ended.
double MinimalStartToExit() {
  const auto start = Clock::now();
  PtyProgram minimal(MINIMAL_CURSES_BINARY, g_folder);
  if (minimal.WaitForExit(milliseconds(10000)) != 0) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each iteration starts the minimal program, golf on 1000 records and golf on none, one after
// the other, so that a change in the machine's load falls on all three alike. The iteration
// time is golf's on 1000 records; the counters are the medians and their ratio.
void StartUp(benchmark::State& state) {
  for (auto _ : state) {
    const double minimal = MinimalStartToExit();
    const double golf = GolfStartToMenu(g_folder);
    const double golf_empty = GolfStartToMenu(g_empty_folder);
    if (minimal < 0 || golf < 0 || golf_empty < 0) {
      state.SkipWithError("a program failed to start or to end");
      break;
    }
    g_minimal_ms.push_back(minimal);
    g_golf_ms.push_back(golf);
    g_golf_empty_ms.push_back(golf_empty);
    state.SetIterationTime(golf / 1000);
  }
  state.counters["minimal_ms"] = Median(g_minimal_ms);
  state.counters["golf_ms"] = Median(g_golf_ms);
  state.counters["golf_empty_ms"] = Median(g_golf_empty_ms);
  state.counters["ratio"] = Median(g_golf_ms) / Median(g_minimal_ms);
}

BENCHMARK(StartUp)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

// The part of start-up that grows with the file: reading 1000 records into the index and
// sorting it, in the benchmark's own process.
void LoadIndexOf1000Records(benchmark::State& state) {
  Store store;
  store.directory = g_folder;
  OpenDataFile(store);
  GolferRecord buffer{};
  for (auto _ : state) LoadIndex(store, buffer);
  CloseDataFile(store);
}

void SortIndexOf1000Records(benchmark::State& state) {
  Store store;
  store.directory = g_folder;
  OpenDataFile(store);
  GolferRecord buffer{};
  for (int i = 1; i <= store.RecordCount; ++i) {
    ReadRecord(store, i, buffer);
    SetIndexEntry(store, i, i, buffer);
  }
  CloseDataFile(store);
  const auto loaded = store.KeyIndex;  // in file order, as LoadIndex leaves it to be sorted
  for (auto _ : state) {
    state.PauseTiming();
    store.KeyIndex = loaded;
    state.ResumeTiming();
    SortIndex(store);
  }
}

BENCHMARK(LoadIndexOf1000Records)->Unit(benchmark::kMicrosecond);
BENCHMARK(SortIndexOf1000Records)->Unit(benchmark::kMicrosecond);

// utime + stime from /proc/<pid>/stat, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 3; fields >> field; ++n) {
    if (n == 14) utime = std::stol(field);
    if (n == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// Time on a CPU from /proc/<pid>/schedstat, in nanoseconds (finer than the ticks).
long long CpuNanoseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  in >> ns;
  return ns;
}

void MeasureIdle() {
  constexpr int kSeconds = 10;
  PtyProgram golf(GOLF_BINARY, g_folder);
  if (!golf.ReadUntil(MenuComplete, milliseconds(10000))) {
    std::printf("idle: the menu did not appear\n");
    return;
  }
  golf.ReadFor(milliseconds(1500));
  const long ticks_before = CpuTicks(golf.pid());
  const long long ns_before = CpuNanoseconds(golf.pid());
  const size_t bytes = golf.ReadFor(std::chrono::seconds(kSeconds));
  const long ticks = CpuTicks(golf.pid()) - ticks_before;
  const long long ns = CpuNanoseconds(golf.pid()) - ns_before;
  golf.Send("\x1b");
  golf.WaitForExit(milliseconds(10000));

  const double tick_percent =
      100.0 * static_cast<double>(ticks) / (static_cast<double>(sysconf(_SC_CLK_TCK)) * kSeconds);
  std::printf("idle CPU over %d s at the menu: %ld clock ticks = %.2f %% of one core", kSeconds,
              ticks, tick_percent);
  if (ns_before >= 0) {
    const double cpu_ms = static_cast<double>(ns) / 1e6;
    std::printf(" (schedstat: %.3f ms = %.4f %%)", cpu_ms, cpu_ms / 10.0 / kSeconds);
  }
  std::printf("; target < 0.5 %%\n");
  std::printf("terminal bytes per idle second: %.1f (%zu bytes in %d s); target <= 64\n",
              static_cast<double>(bytes) / kSeconds, bytes, kSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/golf-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  g_folder = folder;
  WriteThousandGolfers(g_folder + "/GOLF.DAT");
  char empty_folder[] = "/tmp/golf-bench-XXXXXX";
  if (mkdtemp(empty_folder) == nullptr) return 1;
  g_empty_folder = empty_folder;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf(
      "\nstart-up to the first complete menu, 1000 records (median of %zu): golf %.2f ms,"
      " minimal curses program %.2f ms, ratio %.2f; target <= 1.5\n",
      g_golf_ms.size(), Median(g_golf_ms), Median(g_minimal_ms),
      Median(g_minimal_ms) > 0 ? Median(g_golf_ms) / Median(g_minimal_ms) : 0.0);
  std::printf("(golf with an empty GOLF.DAT: %.2f ms)\n", Median(g_golf_empty_ms));
  MeasureIdle();

  std::remove((g_folder + "/GOLF.DAT").c_str());
  std::remove((g_folder + "/PRINTER.TXT").c_str());
  rmdir(folder);
  std::remove((g_empty_folder + "/GOLF.DAT").c_str());
  rmdir(empty_folder);
  return 0;
}
