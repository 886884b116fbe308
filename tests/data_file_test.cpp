#include "store/data_file.h"

#include <gtest/gtest.h>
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
