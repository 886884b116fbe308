#include "store/replace_data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/saved_change.h"
#include "tests/store_harness.h"

namespace {

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The steps in their order, with and without an archive to make: the folder is synced before
// the rename only for a new DELETED.DTA, and the journal's lines are written after the rename,
// before the folder sync that makes it last.
TEST(DataFileReplacement, SavedWithItsJournalTheNewFileIsInPlaceAfterTheArchiveLines) {
  for (const bool archive_there : {true, false}) {
    SCOPED_TRACE(archive_there ? "DELETED.DTA there" : "no DELETED.DTA");
    StoreHarness h;
    h.OpenWith({MakeGolfer("OLD1"), MakeGolfer("OLD2")});
    ::fchmod(h.store.fd, 0600);
    // A line an earlier stop cut short.
    if (archive_there) WriteFileBytes(h.dir.File("DELETED.DTA"), "\"CUT SHORT");
    std::vector<std::string> steps;
    const FileStepHook hook = [&](std::string_view step) { steps.emplace_back(step); };
    const GolferRecord a = MakeGolfer("A", "Ay", "", {{90, 70}}), b = MakeGolfer("B");
    const std::vector<JournalEntry> entries = {GolferEntry("2026-12-24 10:00:00", journal::kKept, a),
                                               GolferEntry("2026-12-24 10:00:00", journal::kKept, b)};
    {
      DataFileReplacement replacement(h.store, hook);
      replacement.Add(a);
      replacement.Add(b);
      EXPECT_EQ(replacement.count(), 2);
      EXPECT_FALSE(SaveChange(replacement, {"one\r\n", "two\r\n"}, entries));
    }
    EXPECT_EQ(h.store.fd, -1);  // the old data file is closed; the caller opens the new one
    EXPECT_EQ(h.DataBytes(), GolfDatBytes({a, b}));
    EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")),
              archive_there ? "\"CUT SHORT\r\none\r\ntwo\r\n" : "one\r\ntwo\r\n");
    EXPECT_EQ(h.JournalText(),
              "2026-12-24 10:00:00\tkept\tA\t0\t0\n2026-12-24 10:00:00\tkept\tB\t0\t0\n");
    EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
    struct stat st{};
    ASSERT_EQ(::stat(h.dir.File("GOLF.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::vector<std::string> expected = {
        "GOLFFILT.DAT created",          "record written to GOLFFILT.DAT",
        "record written to GOLFFILT.DAT", "lines appended to DELETED.DTA",
        "DELETED.DTA synced",            "GOLFFILT.DAT synced",
        "GOLF.DAT replaced",             "lines written to GOLF.LOG",
        "folder synced after the rename", "GOLF.LOG synced"};
    if (!archive_there) expected.insert(expected.begin() + 6, "folder synced");
    EXPECT_EQ(steps, expected);
  }
}

// GOLF.LOG refused (a folder in its place): the new file is in place and its rename synced
// all the same, and the journal's failure comes back for the caller to show.
TEST(DataFileReplacement, AJournalItCannotWriteIsReturnedAndTheNewFileStands) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("OLD")});
  ASSERT_EQ(::mkdir(h.dir.File("GOLF.LOG").c_str(), 0755), 0);
  std::vector<std::string> steps;
  const GolferRecord kept = MakeGolfer("KEPT");
  std::error_code journal_failure;
  {
    DataFileReplacement replacement(h.store, [&](std::string_view step) { steps.emplace_back(step); });
    replacement.Add(kept);
    journal_failure = SaveChange(replacement, {GolferEntry("2026-12-24 10:00:00", journal::kKept, kept)});
  }
  EXPECT_TRUE(journal_failure);
  EXPECT_EQ(h.DataBytes(), GolfDatBytes({kept}));
  EXPECT_EQ(steps.back(), "folder synced after the rename");
}

// More lines than one write call takes pieces: all of them arrive, whole and in order.
TEST(AppendArchive, ManyLinesArriveInOrderAfterTheOldOnes) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("OLD1")});
  WriteFileBytes(h.dir.File("DELETED.DTA"), "old\r\n");
  std::vector<std::string> lines;
  std::string expected = "old\r\n";
  for (int i = 0; i < 3000; ++i) {
    lines.push_back("\"GOLFER " + std::to_string(i) + "\",1,2\r\n");
    expected += lines.back();
  }
  AppendArchive(h.store, lines, FileStepHook{});
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), expected);
}

TEST(DataFileReplacement, AbandonedItLeavesTheOldFileAndRemovesTheNewOne) {
  StoreHarness h;
  h.OpenWith({MakeGolfer("OLD1")});
  const std::string old = h.DataBytes();
  try {
    DataFileReplacement replacement(h.store, FileStepHook{});
    replacement.Add(MakeGolfer("NEW"));
    throw std::runtime_error("a failure on the way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(h.DataBytes(), old);
  EXPECT_NE(h.store.fd, -1);
  EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("DELETED.DTA")));
}

// Whatever an earlier run or another user left under the work file's name is removed, never
// written through: the file a planted link points to keeps its bytes and its mode.
TEST(DataFileReplacement, ALeftoverWorkFileIsReplacedNeverFollowed) {
  for (const std::string name : {"GOLFFILT.DAT", "golffilt.dat"}) {
    for (const bool dangling : {false, true}) {
      StoreHarness h;
      h.OpenWith({MakeGolfer("OLD")});
      TempDir outside;
      const std::string victim = outside.File("victim");
      if (!dangling) {
        WriteFileBytes(victim, "keep me");
        ::chmod(victim.c_str(), 0640);
      }
      ASSERT_EQ(::symlink(victim.c_str(), h.dir.File(name).c_str()), 0);
      const GolferRecord kept = MakeGolfer("KEPT");
      {
        DataFileReplacement replacement(h.store, FileStepHook{});
        replacement.Add(kept);
        SaveChange(replacement, {}, {});
      }
      const std::string what = name + (dangling ? ", dangling" : "");
      EXPECT_EQ(h.DataBytes(), GolfDatBytes({kept})) << what;
      struct stat st{};
      ASSERT_EQ(::lstat(h.dir.File("GOLF.DAT").c_str(), &st), 0) << what;
      EXPECT_TRUE(S_ISREG(st.st_mode)) << what;
      if (dangling) {
        EXPECT_FALSE(Exists(victim)) << what;
      } else {
        EXPECT_EQ(ReadFileBytes(victim), "keep me") << what;
        ASSERT_EQ(::stat(victim.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << what;
      }
    }
  }
}

// A GOLF.DAT that is a link on purpose: the file it points to is replaced, beside itself, and
// keeps its permission bits less set-user and set-group; the link stays. Installed without
// archive lines, the replacement leaves DELETED.DTA alone.
TEST(DataFileReplacement, ThroughALinkedDataFileTheTargetIsReplaced) {
  StoreHarness h;
  TempDir elsewhere;
  const std::string target = elsewhere.File("club.dat");
  WriteFileBytes(target, GolfDatBytes({MakeGolfer("OLD")}));
  ::chmod(target.c_str(), 06640);
  ASSERT_EQ(::symlink(target.c_str(), h.dir.File("GOLF.DAT").c_str()), 0);
  const GolferRecord kept = MakeGolfer("KEPT");
  {
    DataFileReplacement replacement(h.store, FileStepHook{});
    replacement.Add(kept);
    SaveChange(replacement, {});
  }
  struct stat st{};
  ASSERT_EQ(::lstat(h.dir.File("GOLF.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target), GolfDatBytes({kept}));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(Exists(elsewhere.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("DELETED.DTA")));
}

}  // namespace

namespace {

// GOLF.DAT a link to the club's file in another folder, made so on purpose.
TEST(DataFileReplacement, ThroughADataFileLinkTheTargetIsReplacedAndTheLinkStays) {
  StoreHarness h;
  TempDir elsewhere;
  const std::string target = elsewhere.File("CLUB.DAT");
  WriteFileBytes(target, GolfDatBytes({MakeGolfer("OLD")}));
  ASSERT_EQ(::symlink(target.c_str(), h.dir.File("GOLF.DAT").c_str()), 0);
  OpenDataFile(h.store);
  const GolferRecord kept = MakeGolfer("KEPT", "Kept");
  {
    DataFileReplacement replacement(h.store, FileStepHook{});
    replacement.Add(kept);
    SaveChange(replacement, {}, {});
  }
  struct stat st{};
  ASSERT_EQ(::lstat(h.dir.File("GOLF.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFileBytes(target), GolfDatBytes({kept}));
  EXPECT_FALSE(Exists(elsewhere.File("GOLFFILT.DAT")));
  EXPECT_FALSE(Exists(h.dir.File("GOLFFILT.DAT")));
}

// Run as root, the filter must not hand the club's file to root, nor keep set-id bits.
TEST(DataFileReplacement, AsRootTheOwnerGroupAndModeAreKeptWithoutSetIdBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the file to another user";
  StoreHarness h;
  WriteFileBytes(h.dir.File("GOLF.DAT"), GolfDatBytes({MakeGolfer("OLD")}));
  ASSERT_EQ(::chown(h.dir.File("GOLF.DAT").c_str(), 12345, 12346), 0);
  ASSERT_EQ(::chmod(h.dir.File("GOLF.DAT").c_str(), 06640), 0);
  OpenDataFile(h.store);
  {
    DataFileReplacement replacement(h.store, FileStepHook{});
    replacement.Add(MakeGolfer("NEW"));
    SaveChange(replacement, {}, {});
  }
  struct stat st{};
  ASSERT_EQ(::stat(h.dir.File("GOLF.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12346u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(h.DataBytes(), GolfDatBytes({MakeGolfer("NEW")}));
}

}  // namespace
