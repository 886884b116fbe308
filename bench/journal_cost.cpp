// The cost of the journal: a mark as golf writes it (the record written and synced) beside
// the same mark followed by its journal line (one more synced append to GOLF.LOG), on a
// GOLF.DAT of 1000 golfers in a temporary folder on the disk the data lives on.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/golfer_file.h"
#include "store/data_file.h"
#include "store/journal_entry.h"
#include "store/journal_file.h"

namespace {

// A store on a fresh folder beside the build (not /tmp, which may be memory) holding the
// 1000 golfers; removed at the end.
class Folder {
 public:
  Folder() {
    char pattern[] = "golf-journal-bench-XXXXXX";
    path_ = ::mkdtemp(pattern);
    WriteGolfers(path_ + "/GOLF.DAT", 1000);
    store.directory = path_;
    OpenDataFile(store);
  }
  ~Folder() {
    CloseDataFile(store);
    std::system(("rm -rf '" + path_ + "'").c_str());
  }
  Store store;

 private:
  std::string path_;
};

void Mark(benchmark::State& state, bool journal) {
  Folder folder;
  GolferRecord golfer;
  ReadRecord(folder.store, 500, golfer);
  golfer.Mark.Set("*");
  for (auto _ : state) {
    WriteRecord(folder.store, 500, golfer);
    if (journal) {
      const std::error_code err = AppendJournal(
          folder.store, {GolferEntry("2026-12-23 09:05:07", journal::kMarked, golfer)});
      if (err) state.SkipWithError(err.message().c_str());
    }
  }
}

void BM_MarkAlone(benchmark::State& state) { Mark(state, false); }
void BM_MarkWithJournalLine(benchmark::State& state) { Mark(state, true); }

}  // namespace

BENCHMARK(BM_MarkAlone)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_MarkWithJournalLine)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

BENCHMARK_MAIN();
