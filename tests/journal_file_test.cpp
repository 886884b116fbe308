#include "store/journal_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store/journal_line.h"
#include "store/replace_data_file.h"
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

// GOLF.LOG and DELETED.DTA of mode 0222, owned by a user who may write them but not read
// them: the lines are appended all the same (the end of a file that cannot be read is taken
// as whole). Runs as that user in a child process; needs root to become it.
TEST(JournalFile, AWriteOnlyJournalOrArchiveIsAppendedTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  constexpr uid_t kNobody = 65534;
  StoreHarness h;
  ASSERT_EQ(::chown(h.dir.path().c_str(), kNobody, kNobody), 0);
  const std::string line = FormatJournalLine(Mark("A"));
  for (const char* name : {"GOLF.LOG", "DELETED.DTA"}) {
    WriteFileBytes(h.dir.File(name), line);
    ASSERT_EQ(::chown(h.dir.File(name).c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(h.dir.File(name).c_str(), 0222), 0);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    if (AppendJournal(h.store, {Mark("B")})) ::_exit(4);
    try {
      AppendArchive(h.store, {"\"B\"\r\n"}, {});
    } catch (...) {
      ::_exit(5);
    }
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileBytes(h.dir.File("GOLF.LOG")), line + FormatJournalLine(Mark("B")));
  EXPECT_EQ(ReadFileBytes(h.dir.File("DELETED.DTA")), line + "\"B\"\r\n");
}
