#include "store/data_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "tests/store_harness.h"

TEST(DataFile, CreatesAMissingFileEmpty) {
  StoreHarness h;
  OpenDataFile(h.store);
  EXPECT_EQ(h.store.RecordCount, 0);
  EXPECT_EQ(h.DataBytes(), "");
}

TEST(DataFile, StrayBytesAreNotCountedAndTheNextRecordOverwritesThem) {
  StoreHarness h;
  std::vector<GolferRecord> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(MakeGolfer("G" + std::to_string(i)));
  WriteFileBytes(h.dir.File("GOLF.DAT"), GolfDatBytes(ten) + "X");
  OpenDataFile(h.store);
  EXPECT_EQ(h.store.RecordCount, 10);
  WriteRecord(h.store, 11, MakeGolfer("NEW"));
  EXPECT_EQ(h.DataBytes().size(), 11u * 214);
  EXPECT_EQ(h.RecordInFile(11).KeyName.Trimmed(), "NEW");
}

TEST(DataFile, ReadingBeyondTheEndGivesZeros) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("ONE", "Last")});
  GolferRecord r = MakeGolfer("JUNK", "Junk", "Junk", {{1, 2}}, 5, 5);
  ReadRecord(h.store, 2, r);
  EXPECT_EQ(EncodeRecord(r), RecordBytes{});
  EXPECT_EQ(r.KeyName.Text(), std::string(30, '\0'));
  EXPECT_EQ(h.DataBytes().size(), 214u);  // the file is not changed
}

TEST(DataFile, AFileThatCannotBeOpenedThrowsWithErrno) {
  // As root every file opens, so the refusal is tried in a child that has given root up.
  StoreHarness h;
  WriteFileBytes(h.dir.File("GOLF.DAT"), "");
  ::chmod(h.dir.File("GOLF.DAT").c_str(), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    try {
      OpenDataFile(h.store);
    } catch (const std::system_error& e) {
      ::_exit(e.code().value() == EACCES ? 0 : 4);
    }
    ::_exit(5);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  StoreHarness folder;
  ::mkdir(folder.dir.File("GOLF.DAT").c_str(), 0700);  // a folder where the file should be
  EXPECT_THROW(OpenDataFile(folder.store), std::system_error);
}

TEST(DataFile, AFileNamedInOtherLetterCaseIsTheDataFile) {
  StoreHarness h;
  WriteFileBytes(h.dir.File("golf.dat"), GolfDatBytes({MakeGolfer("A"), MakeGolfer("B")}));
  OpenDataFile(h.store);
  EXPECT_EQ(h.store.RecordCount, 2);
}

TEST(DataFile, ALeftOverBackupWithNoDataFileIsTakenBack) {
  StoreHarness h;
  const std::string old = GolfDatBytes({MakeGolfer("A"), MakeGolfer("B")});
  WriteFileBytes(h.dir.File("GOLF.BAK"), old);
  EXPECT_TRUE(RecoverDataFile(h.store));
  EXPECT_EQ(h.DataBytes(), old);
  WriteFileBytes(h.dir.File("GOLF.BAK"), "other");
  EXPECT_FALSE(RecoverDataFile(h.store));  // a data file exists: the backup is left alone
  EXPECT_EQ(h.DataBytes(), old);
}

namespace {

// Writes `record` as record n of the folder's GOLF.DAT in a child process whose files may not
// grow past `limit` bytes. SIGXFSZ is ignored, so a write across the limit stops part-way and
// the next one fails with EFBIG, as on a full disk. Returns the errno WriteRecord threw, 0
// when it threw none.
int WriteRecordWithFileSizeLimit(const std::string& folder, int n, const GolferRecord& record,
                                 rlim_t limit) {
  const pid_t child = ::fork();
  if (child == 0) {
    Store store;
    store.directory = folder;
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(255);
    try {
      OpenDataFile(store);
      WriteRecord(store, n, record);
    } catch (const std::system_error& e) {
      ::_exit(e.code().value() & 0xFF);
    }
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(DataFile, AWriteThatFailsPartWayLeavesTheFileItsWholeRecords) {
  const std::vector<GolferRecord> three = {MakeGolfer("ONE", "First", "", {{80, 70}}, 1),
                                           MakeGolfer("TWO", "Second", "", {{90, 72}}, 2),
                                           MakeGolfer("THREE", "Third", "", {}, 3)};
  const std::string records = GolfDatBytes(three);
  const GolferRecord added = MakeGolfer("NEW", "Newcomer", "", {{88, 71}}, 4);
  GolferRecord changed = three[1];
  changed.LastName.Set("Changed");
  changed.Score[1] = 85;
  struct Case {
    const char* name;
    std::string before;  // GOLF.DAT before the write
    int n;
    const GolferRecord& record;
    rlim_t limit;       // the write stops 100 bytes into the record
    std::string after;  // GOLF.DAT after the failure
  };
  const Case cases[] = {
      // A new record is cut off again, stray bytes it was written over with it.
      {"new record at the end", records, 4, added, 3 * 214 + 100, records},
      {"new record over a stray byte", records + "X", 4, added, 3 * 214 + 100, records},
      // A record rewritten in place gets back the bytes it lost; the file keeps its length,
      // its other records and bytes beyond the last record.
      {"record rewritten in place", records, 2, changed, 214 + 100, records},
      {"record rewritten in place before a stray byte", records + "X", 2, changed,
       214 + 100, records + "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreHarness h;
    WriteFileBytes(h.dir.File("GOLF.DAT"), c.before);
    EXPECT_EQ(WriteRecordWithFileSizeLimit(h.dir.path(), c.n, c.record, c.limit), EFBIG);
    EXPECT_EQ(h.DataBytes(), c.after);
  }
}
