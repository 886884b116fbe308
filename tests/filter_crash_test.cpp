// The filter stopped at every step of its file work, and failing on a full disk or in a
// folder it may not write: afterwards every golfer of the old GOLF.DAT is still there, in
// GOLF.DAT or in DELETED.DTA.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "app/program.h"
#include "app/run_time_error.h"
#include "maintenance/filter_marked_records.h"
#include "store/archive_line.h"
#include "tests/child_process.h"
#include "tests/test_support.h"

namespace {

const std::string kEarlierArchive = "\"EARLIER\",\"golfer\"\r\n";

GolferRecord Golfer(std::string_view key, std::string_view last, int card, bool marked) {
  GolferRecord r = MakeGolfer(key, last, "Pat", {{80 + card, 70}, {90, 71}}, card, card % 7);
  r.Reserved.fill(static_cast<uint8_t>(card));
  if (marked) r.Mark.Set("*");
  return r;
}

// Twelve golfers out of key order, five of them marked; with twins, three records share the
// key name SMITH and two JONES, as an older program could leave them.
std::vector<GolferRecord> OldGolfers(bool twins) {
  return {Golfer("MILLER", "Miller", 1, false),
          Golfer(twins ? "SMITH" : "SMITH-A", "Smith-a", 2, true),
          Golfer("ADAMS", "Adams", 3, false),
          Golfer(twins ? "JONES" : "JONES-A", "Jones-a", 4, false),
          Golfer(twins ? "SMITH" : "SMITH-B", "Smith-b", 5, false),
          Golfer("YOUNG", "Young", 6, true),
          Golfer("BROWN", "Brown", 7, false),
          Golfer(twins ? "SMITH" : "SMITH-C", "Smith-c", 8, true),
          Golfer(twins ? "JONES" : "JONES-B", "Jones-b", 9, true),
          Golfer("CLARK", "Clark", 10, false),
          Golfer("WHITE", "White", 11, true),
          Golfer("EVANS", "Evans", 12, false)};
}

// The console, store and buffer of one run of the program in a folder.
struct ProgramRun {
  explicit ProgramRun(const std::string& folder) { store.directory = folder; }
  ~ProgramRun() {
    if (store.fd >= 0) ::close(store.fd);
  }
  // Start-up, then the filter with Enter on its warning and Enter at its end.
  void Filter(const FilterStepHook& hook = {}) {
    StartUp(con, store, buffer);
    keys.Key(keys::kEnter);
    keys.Key(keys::kEnter);
    FilterMarkedRecords(con, store, buffer, hook);
  }
  NullDisplay display;
  ScriptedKeys keys;
  FixedClock clock;
  MemoryPrinterSink printer;
  Console con{display, keys, clock, printer};
  Store store;
  GolferRecord buffer;
};

std::vector<std::string> Records(const std::string& data) {
  std::vector<std::string> records;
  for (size_t at = 0; at + 214 <= data.size(); at += 214) records.push_back(data.substr(at, 214));
  return records;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));  // a cut-off line, no CR LF
      break;
    }
    lines.push_back(text.substr(at, end + 2 - at));
    at = end + 2;
  }
  return lines;
}

// A folder as the program finds it before the filter: the old GOLF.DAT, an earlier archive
// (unless this is the first filter), and a GOLFFILT.DAT left by some earlier stop.
void PrepareFolder(const TempDir& dir, const std::vector<GolferRecord>& golfers,
                   bool archive_there = true) {
  WriteFileBytes(dir.File("GOLF.DAT"), GolfDatBytes(golfers));
  if (archive_there) WriteFileBytes(dir.File("DELETED.DTA"), kEarlierArchive);
  WriteFileBytes(dir.File("GOLFFILT.DAT"), std::string(214 * 20, '\x7f'));
}

// A fresh start in the folder finds every golfer of the old file, unmarked ones in GOLF.DAT
// and each marked one in GOLF.DAT or DELETED.DTA; GOLF.DAT is the complete old or new file.
void ExpectNoGolferMissing(const TempDir& dir, const std::vector<GolferRecord>& golfers,
                           const std::string& new_data, const std::string& new_journal,
                           bool archive_there) {
  ProgramRun fresh(dir.path());
  StartUp(fresh.con, fresh.store, fresh.buffer);
  const std::string data = ReadFileBytes(dir.File("GOLF.DAT"));
  EXPECT_TRUE(data == GolfDatBytes(golfers) || data == new_data) << "GOLF.DAT is neither";
  // The journal tells of the filter only once the new GOLF.DAT is in place, all or nothing.
  const std::string journal = ReadFileBytes(dir.File("GOLF.LOG"));
  EXPECT_TRUE(journal.empty() || (journal == new_journal && data == new_data)) << journal;
  EXPECT_EQ(fresh.store.RecordCount, static_cast<int>(data.size() / 214));
  const std::vector<std::string> records = Records(data);
  const std::vector<std::string> lines = Lines(ReadFileBytes(dir.File("DELETED.DTA")));
  if (archive_there) {
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kEarlierArchive);
  }
  for (const GolferRecord& g : golfers) {
    const auto in_data = std::count(records.begin(), records.end(), GolferBytes(g));
    const bool archived = std::find(lines.begin(), lines.end(), ArchiveLine(g)) != lines.end();
    EXPECT_LE(in_data, 1) << g.LastName.Trimmed();
    EXPECT_TRUE(in_data == 1 || (g.IsMarked() && archived)) << g.LastName.Trimmed() << " lost";
  }
}

// The new GOLF.DAT and GOLF.LOG of an uninterrupted filter, and the names of its steps.
struct NewFiles {
  std::string data, journal;
  std::vector<std::string> steps;
};
NewFiles FilterUninterrupted(const std::vector<GolferRecord>& golfers, bool archive_there) {
  TempDir dir;
  PrepareFolder(dir, golfers, archive_there);
  ProgramRun run(dir.path());
  NewFiles files;
  run.Filter([&](std::string_view step) { files.steps.emplace_back(step); });
  files.data = ReadFileBytes(dir.File("GOLF.DAT"));
  files.journal = ReadFileBytes(dir.File("GOLF.LOG"));
  return files;
}

void KillAtEveryStep(bool twins, bool archive_there) {
  const std::vector<GolferRecord> golfers = OldGolfers(twins);
  const NewFiles uninterrupted = FilterUninterrupted(golfers, archive_there);
  const std::string& new_data = uninterrupted.data;
  const std::string& new_journal = uninterrupted.journal;
  ASSERT_EQ(new_data.size(), 7u * 214);
  ASSERT_EQ(std::count(new_journal.begin(), new_journal.end(), '\n'), 12);
  // Created, seven records written, the five lines appended in one go, the archive synced,
  // the new file synced, the folder synced only where the archive was made, the rename, the
  // journal's lines written, the folder synced (carrying the rename and the lines), the
  // journal synced.
  std::vector<std::string> expected = {"GOLFFILT.DAT created"};
  expected.insert(expected.end(), 7, "record written to GOLFFILT.DAT");
  for (const char* step : {"lines appended to DELETED.DTA", "DELETED.DTA synced",
                           "GOLFFILT.DAT synced", "folder synced", "GOLF.DAT replaced",
                           "lines written to GOLF.LOG", "folder synced after the rename",
                           "GOLF.LOG synced"}) {
    if (archive_there && std::string_view(step) == "folder synced") continue;
    expected.emplace_back(step);
  }
  EXPECT_EQ(uninterrupted.steps, expected);
  int steps = 0;
  for (int step = 1; step <= 100; ++step) {
    TempDir dir;
    PrepareFolder(dir, golfers, archive_there);
    const ChildEnd end = InChild([&]() -> std::string {
      ProgramRun run(dir.path());
      int count = 0;
      run.Filter([&](std::string_view) {
        if (++count == step) ::kill(::getpid(), SIGKILL);
      });
      return "finished";
    });
    if (!end.killed) {
      EXPECT_EQ(end.said, "finished");
      break;
    }
    steps = step;
    SCOPED_TRACE("killed at step " + std::to_string(step) + ", " +
                 (step <= static_cast<int>(expected.size()) ? expected[step - 1] : "beyond"));
    ExpectNoGolferMissing(dir, golfers, new_data, new_journal, archive_there);

    // Filtering again after the stop ends with the new file and every marked golfer
    // archived (some perhaps twice).
    ProgramRun again(dir.path());
    again.Filter();
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), new_data);
    const std::vector<std::string> lines = Lines(ReadFileBytes(dir.File("DELETED.DTA")));
    for (const GolferRecord& g : golfers) {
      if (!g.IsMarked()) continue;
      EXPECT_NE(std::find(lines.begin(), lines.end(), ArchiveLine(g)), lines.end());
    }
    for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
  }
  EXPECT_EQ(steps, static_cast<int>(expected.size()));
}

// The old file, with the filter's failure: GOLF.DAT and DELETED.DTA as they were, and no
// half-made GOLFFILT.DAT taking up the disk.
void ExpectUnchanged(const TempDir& dir, const std::vector<GolferRecord>& golfers,
                     const std::string& archive) {
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), GolfDatBytes(golfers));
  EXPECT_EQ(ReadFileBytes(dir.File("DELETED.DTA")), archive);
  EXPECT_NE(::access(dir.File("GOLFFILT.DAT").c_str(), F_OK), 0);
  ProgramRun fresh(dir.path());
  StartUp(fresh.con, fresh.store, fresh.buffer);
  EXPECT_EQ(fresh.store.RecordCount, static_cast<int>(golfers.size()));
}

// A limit on the size of the files the child writes: writes past it fail with EFBIG, as on
// a full disk.
std::string FilterWithFileSizeLimit(const std::string& folder, rlim_t limit) {
  ProgramRun run(folder);
  StartUp(run.con, run.store, run.buffer);
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit rl{limit, limit};
  if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) return "setrlimit failed";
  run.keys.Key(keys::kEnter);
  run.keys.Key(keys::kEnter);
  FilterMarkedRecords(run.con, run.store, run.buffer);
  return "filtered";
}

}  // namespace

TEST(FilterCrash, KilledAtEveryStepLosesNoGolfer) { KillAtEveryStep(false, true); }

TEST(FilterCrash, KilledAtEveryStepWithTwinKeyNamesLosesNoGolfer) { KillAtEveryStep(true, true); }

// The first filter makes DELETED.DTA: its name is synced into the folder before the rename.
TEST(FilterCrash, KilledAtEveryStepOfTheFirstFilterLosesNoGolfer) {
  KillAtEveryStep(false, false);
}

TEST(FilterFailure, FullDiskWhileWritingTheNewFileLeavesTheOldOne) {
  const std::vector<GolferRecord> golfers = OldGolfers(true);
  TempDir dir;
  PrepareFolder(dir, golfers);
  ::unlink(dir.File("GOLFFILT.DAT").c_str());
  const ChildEnd end =
      InChild([&] { return FilterWithFileSizeLimit(dir.path(), 3 * 214 + 100); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.said, "Disk full");
  ExpectUnchanged(dir, golfers, kEarlierArchive);
}

TEST(FilterFailure, FullDiskWhileAppendingToTheArchiveLeavesBothFilesAsTheyWere) {
  const std::vector<GolferRecord> golfers = OldGolfers(false);
  TempDir dir;
  PrepareFolder(dir, golfers);
  ::unlink(dir.File("GOLFFILT.DAT").c_str());
  // The archive is near the limit: the new GOLF.DAT fits, the archive lines do not.
  const rlim_t limit = golfers.size() * 214;
  const std::string archive = std::string(limit - 300, 'a') + "\r\n";
  WriteFileBytes(dir.File("DELETED.DTA"), archive);
  const ChildEnd end = InChild([&] { return FilterWithFileSizeLimit(dir.path(), limit); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.said, "Disk full");
  ExpectUnchanged(dir, golfers, archive);
}

TEST(FilterFailure, AFolderItMayNotWriteLeavesTheOldFile) {
  const std::vector<GolferRecord> golfers = OldGolfers(false);
  TempDir dir;
  PrepareFolder(dir, golfers);
  ::unlink(dir.File("GOLFFILT.DAT").c_str());
  // As root the child gives up its rights to write; others cannot write a folder of 0555.
  const bool root = ::geteuid() == 0;
  ::chmod(dir.path().c_str(), root ? 0755 : 0555);
  const ChildEnd end = InChild([&]() -> std::string {
    ProgramRun run(dir.path());
    StartUp(run.con, run.store, run.buffer);
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "setuid failed";
    run.keys.Key(keys::kEnter);
    run.keys.Key(keys::kEnter);
    FilterMarkedRecords(run.con, run.store, run.buffer);
    return "filtered";
  });
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.said, "Permission denied");
  ExpectUnchanged(dir, golfers, kEarlierArchive);
}
