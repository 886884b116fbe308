// golf against the floors: each figure measured for golf and for the least program doing the
// same kind of work, on the same kind of pseudo-terminal (80 x 25), turn about so that a
// change in the machine's load falls on both alike. Prints golf, floor and the ratio of the
// medians, with the quartiles as the spread.
//
//   golf_against_floors [ROUNDS] [filter [OTHER_GOLF]]
//     start-up rounds; the filter takes a third as many. With "filter", the filter's figure
//     alone, and beside it another build's golf (given by its path) when one is named.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "bench/golfer_file.h"
#include "bench/runs.h"

namespace {

std::string MakeFolder() {
  char folder[] = "/tmp/golf-floors-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
  return folder;
}

void RemoveFolder(const std::string& folder) {
  for (const char* name :
       {"GOLF.DAT", "DELETED.DTA", "GOLF.LOG", "GOLFFILT.DAT", "GOLF.BAK", "PRINTER.TXT"}) {
    unlink((folder + "/" + name).c_str());
  }
  rmdir(folder.c_str());
}

// The folder's GOLF.DAT of 1000 golfers half marked, synced, so that each filter and floor
// starts from the same file on disk and no earlier writeback is left for its commit.
void FreshFilterData(const std::string& folder) {
  const std::string path = folder + "/GOLF.DAT";
  WriteGolfers(path, 1000, true);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) throw std::runtime_error("cannot sync " + path);
}

struct FilterFigures {
  Samples golf, copy_floor, replacement_floor, other;
};

// DELETED.DTA and GOLF.LOG stay from round to round, as in a club's folder after its first
// filter, which is made before the rounds and not counted. Golf, the two floors and the
// other build's golf (when named) take turns in a rotating order.
FilterFigures MeasureFilter(int rounds, const std::string& other = "") {
  const std::string folder = MakeFolder();
  FilterFigures figures;
  FreshFilterData(folder);
  GolfFilter(folder);
  const int turns = other.empty() ? 3 : 4;
  for (int r = 0; r < rounds; ++r) {
    for (int turn = 0; turn < turns; ++turn) {
      for (const char* name : {"GOLF.BAK", "GOLFFILT.DAT"}) unlink((folder + "/" + name).c_str());
      FreshFilterData(folder);
      switch ((r + turn) % turns) {
        case 0: figures.copy_floor.Add(FilterFloor(folder)); break;
        case 1: figures.replacement_floor.Add(ReplacementFloor(folder)); break;
        case 2: figures.golf.Add(GolfFilter(folder)); break;
        default: figures.other.Add(GolfFilter(folder, other)); break;
      }
    }
  }
  RemoveFolder(folder);
  return figures;
}

void PrintFilter(const FilterFigures& filter) {
  PrintFigure("filter, 1000 golfers half marked, ms", filter.golf, filter.copy_floor, "ms", 0);
  PrintFigure("  against the replacement floor", filter.golf, filter.replacement_floor, "ms",
              1.5);
  if (!filter.other.values.empty()) {
    PrintFigure("  the other build against the same floor", filter.other,
                filter.replacement_floor, "ms", 1.5);
  }
}

void Run(int rounds) {
  const int counts[] = {1, 100, 1000};
  std::string folders[3];
  for (int i = 0; i < 3; ++i) {
    folders[i] = MakeFolder();
    WriteGolfers(folders[i] + "/GOLF.DAT", counts[i]);
  }
  const std::string& thousand = folders[2];

  Samples start_floor, start_golf[3], exit_golf;
  for (int r = 0; r < rounds; ++r) {
    start_floor.Add(StartUpFloor(thousand));
    for (int i = 0; i < 3; ++i) {
      const StartUpRun run = GolfStartUp(folders[i]);
      start_golf[i].Add(run.menu_ms);
      if (i == 2) exit_golf.Add(run.exit_ms);
    }
  }

  const FilterFigures filter = MeasureFilter((rounds + 2) / 3);

  KeyLatency keys;
  for (int session = 0; session < 5; ++session) MeasureKeyLatency(thousand, 60, keys);
  const int syncs = SyncCallsToExit(thousand);

  std::printf("\ngolf against the floors, 1000 varied golfers unless said otherwise\n");
  PrintFigure("key: browse Page Down, us", keys.golf, keys.floor, "us", 1.3);
  PrintFilter(filter);
  PrintFigure("peak resident memory, KiB", keys.golf_kib, keys.floor_kib, "KiB", 1.15);
  PrintFigure("start-up to the complete menu, ms", start_golf[2], start_floor, "ms", 1.2);
  PrintFigure("  start-up with 100 golfers", start_golf[1], start_floor, "ms", 0);
  PrintFigure("  start-up with 1 golfer", start_golf[0], start_floor, "ms", 0);
  std::printf("%-44s golf %8.3f ms (%.3f to %.3f), %d sync calls from start to exit\n",
              "Esc at the menu to exit", exit_golf.Median(), exit_golf.Quantile(0.25),
              exit_golf.Quantile(0.75), syncs);
  std::printf("terminal bytes per key: golf %zu, floor %zu\n", keys.golf_bytes / keys.keys,
              keys.floor_bytes / keys.keys);

  for (const std::string& folder : folders) RemoveFolder(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = std::max(argc > 1 ? std::atoi(argv[1]) : 30, 1);
  try {
    if (argc > 2 && std::string(argv[2]) == "filter") {
      PrintFilter(MeasureFilter(rounds, argc > 3 ? argv[3] : ""));
    } else {
      Run(rounds);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_against_floors: %s\n", e.what());
    return 1;
  }
  return 0;
}
