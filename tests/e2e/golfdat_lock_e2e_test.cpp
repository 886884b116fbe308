// import and restore share golf's lock on the data: refused while golf runs in the folder,
// and golf refused while one of them is writing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "golfdat/golfdat_command.h"
#include "store/golfer_record.h"
#include "tests/e2e/run_program.h"
#include "tests/e2e/tmux_session.h"

namespace {

std::string OneGolfer(const std::string& key) {
  GolferRecord g;
  g.KeyName.Set(key);
  g.Date.Set("");
  g.Mark.Set("");
  g.FirstName.Set("");
  g.LastName.Set("");
  const RecordBytes b = EncodeRecord(g);
  return std::string(b.begin(), b.end());
}

// This test program's name as the system gives it.
std::string OwnProgramName() {
  std::string comm = ReadFileBytes("/proc/self/comm").value_or("");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm;
}

const std::string kCsv = "KeyName\r\nNEWCOMER\r\n";
const std::string kArchive =
    "\"GONE\",\"\",\"\",\"\",\"*\"" + [] {
      std::string numbers;
      for (int i = 0; i < 42; ++i) numbers += ",0";
      return numbers;
    }() + "\r\n";

TEST(GolfdatLock, ImportAndRestoreAreRefusedWhileGolfRunsInTheFolder) {
  TempFolder dir;
  const std::string old = OneGolfer("ADAMS");
  WriteFileBytes(dir.File("GOLF.DAT"), old);
  WriteFileBytes(dir.File("in.csv"), kCsv);
  WriteFileBytes(dir.File("DELETED.DTA"), kArchive);
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());

  const std::string refusal = "golfdat: .: golf (pid " + std::to_string(golf.ProgramPid()) +
                              ") is running on this data; nothing done\n";
  const Outcome import = RunProgram(GOLFDAT_BINARY, dir.path, {"import", "in.csv"});
  EXPECT_EQ(import.status, 2);
  EXPECT_EQ(import.err, refusal);
  const Outcome restore = RunProgram(GOLFDAT_BINARY, dir.path, {"restore", "GONE"});
  EXPECT_EQ(restore.status, 2);
  EXPECT_EQ(restore.err, refusal);
  // Reading needs no lock.
  EXPECT_EQ(RunProgram(GOLFDAT_BINARY, dir.path, {"import", "in.csv", "--dry-run"}).status, 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old);

  golf.SendKeys({"Escape"});
  ASSERT_EQ(golf.WaitForExit(), 0);
  const Outcome after = RunProgram(GOLFDAT_BINARY, dir.path, {"import", "in.csv"});
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, "1 golfer added to GOLF.DAT\n");
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old + OneGolfer("NEWCOMER"));
}

TEST(GolfdatLock, GolfIsRefusedWhileAnImportWrites) {
  TempFolder dir;
  const std::string old = OneGolfer("ADAMS");
  WriteFileBytes(dir.File("GOLF.DAT"), old);
  WriteFileBytes(dir.File("in.csv"), kCsv);
  int paused[2], resume[2];
  ASSERT_EQ(::pipe(paused), 0);
  ASSERT_EQ(::pipe(resume), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The import, held with its new file written and not yet renamed.
    std::ostringstream out, err;
    const int status = RunGolfdat(
        {"import", dir.File("in.csv"), dir.File("GOLF.DAT")},
        GolfdatIo{out, err, "2026-12-23", [&](std::string_view step) {
                    if (step != "GOLFFILT.DAT synced") return;
                    char c = 0;
                    if (::write(paused[1], &c, 1) != 1 || ::read(resume[0], &c, 1) != 1) _exit(3);
                  }});
    _exit(status);
  }
  char c = 0;
  ASSERT_EQ(::read(paused[0], &c, 1), 1);

  // The import runs in a child of this test program, which is the program golf names.
  TmuxSession golf(dir.path);
  EXPECT_EQ(golf.WaitForExit(), 1);
  EXPECT_TRUE(golf.WaitForText("golf: " + OwnProgramName() + " (pid " + std::to_string(pid) +
                               ") is already running in this folder"));

  ASSERT_EQ(::write(resume[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old + OneGolfer("NEWCOMER"));
  TmuxSession again(dir.path);
  EXPECT_TRUE(again.WaitForMenu());
}

}  // namespace
