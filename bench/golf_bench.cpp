// golf idle and in-process: the CPU golf uses idle at the menu and the bytes it sends the
// terminal per idle second (on a pseudo-terminal), and LoadIndex and SortIndex of 1000
// golfers in this process.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pty_program.h"
#include "bench/golf_screens.h"
#include "bench/golfer_file.h"
#include "store/data_file.h"
#include "store/golfer_record.h"
#include "store/key_index.h"
#include "store/store.h"

namespace {

using std::chrono::milliseconds;

std::string g_folder;  // holds the 1000-record GOLF.DAT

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
  if (!AwaitMenu(golf, 0)) {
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
  WriteGolfers(g_folder + "/GOLF.DAT", 1000);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  MeasureIdle();

  std::remove((g_folder + "/GOLF.DAT").c_str());
  std::remove((g_folder + "/PRINTER.TXT").c_str());
  rmdir(folder);
  return 0;
}
