/*
 * Checks how the process holding a lock is found and put into words. The first tests feed plain
 * text to the parsing and naming functions: lock table lines give a pid, comm and cmdline give a
 * program name, and the two together give the wording. The last test runs the whole path against a
 * real child process, with two pipes fixing the order of events between child and parent.
 */
#include "store/lock_holder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "store/instance_lock.h"
#include "tests/temp_dir.h"

namespace {

using namespace std::string_literals;

TEST(LockHolder, TheFlockHolderOfAFileIsFoundInTheLockTable) {
  const std::string locks =
      "1: POSIX  ADVISORY  WRITE 100 fe:01:500 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 200 fe:01:501 0 EOF\n"
      "3: -> FLOCK  ADVISORY  WRITE 300 fe:01:500 0 EOF\n"
      "4: FLOCK  ADVISORY  WRITE 400 fe:01:500 0 EOF\n"
      "5: FLOCK  ADVISORY  WRITE 500 103:1f:500 0 EOF\n"
      "6: OFDLCK ADVISORY  WRITE -1 fe:01:502 0 EOF\n"
      "7: FLOCK  ADVISORY  WRITE -1 fe:01:503 0 EOF\n"
      "8: FLOCK  ADVISORY  WRITE 800 fe:01:504x 0 EOF\n";
  const struct {
    unsigned major, minor;
    ino_t inode;
    int pid;
  } cases[] = {
      {0xfe, 1, 500, 400},  // a POSIX lock and a waiter on the same file are passed over
      {0x103, 0x1f, 500, 500},  // device numbers in hexadecimal, of any width
      {0xfe, 1, 501, 200},
      {0xfe, 2, 500, 0},  // the same inode on another device
      {0xfe, 1, 502, 0},  // not an flock
      {0xfe, 1, 503, 0},  // a holder this process cannot see
      {0xfe, 1, 504, 0},  // a line not in the table's form
      {0xfe, 1, 999, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlockHolderPid(locks, c.major, c.minor, c.inode), c.pid) << c.inode;
  }
  EXPECT_EQ(FlockHolderPid("", 0xfe, 1, 500), 0);
}

TEST(LockHolder, TheProgramIsNamedFromItsCommAndGolfdatWithItsCommand) {
  // Arguments in cmdline are separated by NUL bytes, so the literals need the s suffix; without it
  // the string would end at the first NUL. The second argument is added only for golfdat, and not
  // when it is an option, empty or holds control bytes. Control bytes in comm itself come out as
  // '?'.
  const struct {
    std::string comm, cmdline, name;
  } cases[] = {
      {"golf\n", "golf\0"s, "golf"},
      {"golfdat\n", "golfdat\0restore\0GONE\0"s, "golfdat restore"},
      {"golfdat\n", "/usr/local/bin/golfdat\0import\0new.csv\0"s, "golfdat import"},
      {"golfdat\n", "golfdat\0--help\0"s, "golfdat"},
      {"golfdat\n", "golfdat\0\0"s, "golfdat"},
      {"golfdat\n", "golfdat\0re\x1b[2Jstore\0"s, "golfdat"},
      {"golfdat\n", "", "golfdat"},  // cmdline not readable
      {"sh\n", "sh\0restore\0"s, "sh"},
      {"\x1b]0;x\a\n", "", "?]0;x?"},
      {"", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramName(c.comm, c.cmdline), c.name) << c.name;
}

TEST(LockHolder, GolfNamesTheHolderAsAnotherCopyOrByItsName) {
  EXPECT_EQ(HolderNamedByGolf({"golf", 4242}), "another copy of golf (pid 4242)");
  EXPECT_EQ(HolderNamedByGolf({"golfdat restore", 4243}), "golfdat restore (pid 4243)");
  EXPECT_EQ(HolderNamedByGolf({}), "another copy of golf");
  // A holder with nothing known about it gives back the caller's fallback wording, with no pid.
  EXPECT_EQ(LockHolder{}.Named("golf or another golfdat"), "golf or another golfdat");
}

// This program's name as the system gives it.
std::string OwnComm() {
  char name[32] = {};
  const int fd = ::open("/proc/self/comm", O_RDONLY | O_CLOEXEC);
  const ssize_t got = fd < 0 ? -1 : ::read(fd, name, sizeof name - 1);
  if (fd >= 0) ::close(fd);
  std::string comm(name, got > 0 ? static_cast<size_t>(got) : 0);
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm;
}

TEST(LockHolder, ARefusedLockNamesTheProcessThatHoldsItThroughTheFolderOrAHardLink) {
  TempDir club, other;
  const std::string data = club.File("GOLF.DAT");
  WriteFileBytes(data, "");
  ASSERT_EQ(::link(data.c_str(), other.File("GOLF.DAT").c_str()), 0);
  int held[2], done[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(done), 0);
  // The child takes its locks after the fork, so the open files behind them are its own and the
  // parent has no share in them.
  const pid_t child = ::fork();
  if (child == 0) {
    // The holder: the folder and its data file locked as golf locks them, until told to end.
    InstanceLock lock(club.path());
    const int fd = ::open(data.c_str(), O_RDONLY | O_CLOEXEC);
    lock.CoverDataFile(fd, data);
    char c = 0;
    // The byte on held tells the parent both locks are taken; the read on done then keeps the
    // child alive, still holding them. _exit leaves without running the test program's own exit
    // work in the child.
    if (::write(held[1], &c, 1) != 1 || ::read(done[0], &c, 1) != 1) ::_exit(3);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  // The child is forked without starting another program, so it carries the same comm as this
  // process.
  const std::string named = OwnComm() + " (pid " + std::to_string(child) + ")";
  {
    InstanceLock refused(club.path());
    EXPECT_EQ(refused.outcome(), InstanceLock::Outcome::HeldByAnother);
    EXPECT_EQ(refused.holder().pid, child);
    EXPECT_EQ(refused.holder().Named(""), named);

    // The same GOLF.DAT through a hard link in another folder.
    InstanceLock linked(other.path());
    // The other folder is free, so its own lock is granted; the clash comes only when the data
    // file, the same inode by the hard link, is covered.
    ASSERT_EQ(linked.outcome(), InstanceLock::Outcome::Held);
    const int fd = ::open(other.File("GOLF.DAT").c_str(), O_RDONLY | O_CLOEXEC);
    try {
      linked.CoverDataFile(fd, other.File("GOLF.DAT"));
      ADD_FAILURE() << "the hard link's lock was taken";
    } catch (const DataFileInUse& e) {
      EXPECT_EQ(std::string(e.what()), named +
                                           " is already working on this GOLF.DAT (through "
                                           "another folder, a link or a hard link)");
    }
    ::close(fd);
  }
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  // Waiting for the child to end makes sure its locks are gone before the folder is tried again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // With the holder gone the lock is free again.
  InstanceLock after(club.path());
  EXPECT_EQ(after.outcome(), InstanceLock::Outcome::Held);
  EXPECT_EQ(after.holder().program, "");
}

}  // namespace
