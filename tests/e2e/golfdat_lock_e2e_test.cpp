// import and restore share golf's lock on the data: refused while golf runs in the folder,
// and golf refused while one of them is writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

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

// The golfdat program run in the folder under ptrace and held stopped just after its first
// flock has succeeded: it then holds the folder's lock, as a long import or restore would,
// until Finish lets it run on to its end.
class GolfdatHoldingTheLock {
 public:
  GolfdatHoldingTheLock(const std::string& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {GOLFDAT_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::chdir(folder.c_str()) != 0 ||
          ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
        ::_exit(126);
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) return;  // stopped at exec
    ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int signal = 0;
    bool in_flock = false;
    for (;;) {
      if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, signal) != 0) return;
      if (::waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) return;
      // Signals go on to golfdat; a plain SIGTRAP is a stop of the tracing itself.
      signal = WSTOPSIG(status) == (SIGTRAP | 0x80) || WSTOPSIG(status) == SIGTRAP
                   ? 0
                   : WSTOPSIG(status);
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
      __ptrace_syscall_info info{};
      if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, sizeof info, &info) <= 0) return;
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) in_flock = info.entry.nr == SYS_flock;
      if (info.op == PTRACE_SYSCALL_INFO_EXIT && in_flock && info.exit.rval == 0) break;
    }
    holding_ = true;
  }
  ~GolfdatHoldingTheLock() {
    if (pid_ <= 0 || finished_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  GolfdatHoldingTheLock(const GolfdatHoldingTheLock&) = delete;
  GolfdatHoldingTheLock& operator=(const GolfdatHoldingTheLock&) = delete;

  // Whether golfdat is stopped with the lock held.
  bool holding() const { return holding_; }
  pid_t pid() const { return pid_; }
  // Lets golfdat go on untraced; its exit status, or -1 when it did not exit.
  int Finish() {
    ::ptrace(PTRACE_DETACH, pid_, nullptr, 0);
    int status = 0;
    finished_ = ::waitpid(pid_, &status, 0) == pid_;
    return finished_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
  bool finished_ = false;
};

TEST(GolfdatLock, GolfNamesTheGolfdatCommandThatHoldsTheLock) {
  TempFolder dir;
  const std::string old = OneGolfer("ADAMS");
  WriteFileBytes(dir.File("GOLF.DAT"), old);
  WriteFileBytes(dir.File("DELETED.DTA"), kArchive);
  GolfdatHoldingTheLock restore(dir.path, {"restore", "GONE"});
  ASSERT_TRUE(restore.holding()) << "golfdat could not be run stopped under ptrace";

  TmuxSession golf(dir.path);
  EXPECT_EQ(golf.WaitForExit(), 1);
  EXPECT_TRUE(golf.WaitForText("golf: golfdat restore (pid " + std::to_string(restore.pid()) +
                               ") is already running in this folder"));
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), old);

  EXPECT_EQ(restore.Finish(), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT"))->size(), 2 * old.size());
  TmuxSession again(dir.path);
  EXPECT_TRUE(again.WaitForMenu());
}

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
