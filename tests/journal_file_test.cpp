#include "store/journal_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "store/journal_line.h"
#include "tests/store_harness.h"

namespace {

JournalEntry Mark(const std::string& key) {
  return {"2026-12-23 09:05:07", journal::kMarked, key, 5, 5, {}};
}

}  // namespace

TEST(JournalFile, AppendsOneLineAChangeCreatingTheFileAndEndingALineCutShort) {
  StoreHarness h;
  ASSERT_FALSE(AppendJournal(h.store, {Mark("A")}));
  ASSERT_FALSE(AppendJournal(h.store, {Mark("B"), Mark("C")}));
  const std::string lines =
      FormatJournalLine(Mark("A")) + FormatJournalLine(Mark("B")) + FormatJournalLine(Mark("C"));
  EXPECT_EQ(ReadFileBytes(h.dir.File("GOLF.LOG")), lines);

  // A stop in the middle of a write left half a line: the next one starts on its own line.
  WriteFileBytes(h.dir.File("GOLF.LOG"), lines + "2026-12-23 09:0");
  ASSERT_FALSE(AppendJournal(h.store, {Mark("D")}));
  EXPECT_EQ(ReadFileBytes(h.dir.File("GOLF.LOG")),
            lines + "2026-12-23 09:0\n" + FormatJournalLine(Mark("D")));
}

TEST(JournalFile, AnExistingJournalInAnotherLetterCaseIsTheOneAppendedTo) {
  StoreHarness h;
  WriteFileBytes(h.dir.File("golf.log"), "");
  ASSERT_FALSE(AppendJournal(h.store, {Mark("A")}));
  EXPECT_EQ(ReadFileBytes(h.dir.File("golf.log")), FormatJournalLine(Mark("A")));
  EXPECT_NE(::access(h.dir.File("GOLF.LOG").c_str(), F_OK), 0);
}

// Each hostile GOLF.LOG is refused with an error, the file outside the folder keeps its
// bytes and mode, and what stands in the journal's place is left as it was.
TEST(JournalFile, NeverWritesThroughALinkOrIntoAnythingButAPlainFile) {
  struct Case {
    const char* name;
    std::function<void(const std::string& journal, const std::string& victim)> plant;
  };
  const Case cases[] = {
      {"symbolic link", [](const std::string& j, const std::string& v) { ASSERT_EQ(::symlink(v.c_str(), j.c_str()), 0); }},
      {"dangling link",
       [](const std::string& j, const std::string& v) {
         ASSERT_EQ(::symlink((v + ".new").c_str(), j.c_str()), 0);
       }},
      {"hard link", [](const std::string& j, const std::string& v) { ASSERT_EQ(::link(v.c_str(), j.c_str()), 0); }},
      {"folder", [](const std::string& j, const std::string&) { ASSERT_EQ(::mkdir(j.c_str(), 0755), 0); }},
      {"pipe", [](const std::string& j, const std::string&) { ASSERT_EQ(::mkfifo(j.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir outside;
    const std::string victim = outside.File("victim");
    WriteFileBytes(victim, "precious\n");
    ::chmod(victim.c_str(), 0640);
    StoreHarness h;
    ASSERT_NO_FATAL_FAILURE(c.plant(h.dir.File("GOLF.LOG"), victim));
    struct stat before{};
    ::lstat(h.dir.File("GOLF.LOG").c_str(), &before);

    EXPECT_TRUE(AppendJournal(h.store, {Mark("A")}));
    EXPECT_EQ(ReadFileBytes(victim), "precious\n");
    struct stat victim_after{};
    ASSERT_EQ(::stat(victim.c_str(), &victim_after), 0);
    EXPECT_EQ(victim_after.st_mode & 07777, 0640u);
    EXPECT_NE(::access((victim + ".new").c_str(), F_OK), 0);
    struct stat after{};
    ASSERT_EQ(::lstat(h.dir.File("GOLF.LOG").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
}
