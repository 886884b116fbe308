// The real golf on a file system that is really full (a tmpfs one page large): the addition
// whose record would take a second page is written part-way; golf shows the run-time report
// "Disk full", and GOLF.DAT is left its whole records, which golfdat check finds sound.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/e2e/golfer_files.h"
#include "tests/e2e/newcomer_entry.h"
#include "tests/e2e/run_program.h"
#include "tests/e2e/tmux_session.h"

namespace {

// A tmpfs of `bytes` mounted on the folder for the test's life; error() tells why not.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& folder, long bytes) : folder_(folder) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      error_ = errno;
    }
  }
  ~SmallFileSystem() {
    if (error_ == 0) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  int error() const { return error_; }

 private:
  std::string folder_;
  int error_ = 0;
};

TEST(FullFileSystemEndToEnd, AdditionWrittenPartWayLeavesGolfDatItsWholeRecords) {
  // The file system holds one page: as many golfers as fit in it, and the bytes of the new
  // record that fit after them go to the file before the write fails.
  const long page = ::sysconf(_SC_PAGESIZE);
  const int count = static_cast<int>(page / 214);
  ASSERT_NE(page % 214, 0) << "the new record must cross the page's end";

  TempFolder dir;
  const SmallFileSystem full(dir.path, page);
  if (full.error() != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs on " << dir.path << " (" << std::strerror(full.error())
                 << "): the test needs root and a system that lets it mount";
  }
  const std::vector<GolferRecord> before = TaggedGolfers(count, 191);
  const std::string bytes = BytesOf(before);
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);
  struct statvfs room{};
  ASSERT_EQ(::statvfs(dir.path.c_str(), &room), 0);
  ASSERT_EQ(room.f_bavail, 0u) << "the file system is not full";

  {
    TmuxSession golf(dir.path);
    ASSERT_TRUE(golf.WaitForText("There are currently " + std::to_string(count) +
                                 " records in the file"));
    ASSERT_NO_FATAL_FAILURE(EnterNewcomer(golf));
    golf.Type("y");
    ASSERT_TRUE(golf.WaitForText("Hit any key to return to system", std::chrono::seconds(10)));
    // The report, from column 1 of two rows one after the other: the error's text, then the
    // prompt (the rest of a row keeps what the screen held there).
    const std::vector<std::string> screen = golf.Capture();
    const std::string prompt = "Hit any key to return to system";
    size_t row = 1;
    while (row < screen.size() && RowColumns(screen[row], 1, static_cast<int>(prompt.size())) != prompt) ++row;
    ASSERT_LT(row, screen.size());
    EXPECT_EQ(RowColumns(screen[row - 1], 1, 10), "Disk full ");
    golf.Type("x");
    const std::optional<int> status = golf.WaitForExit();
    ASSERT_TRUE(status.has_value());
    if (*status != -1) {
      EXPECT_EQ(*status, 1);
    }
  }

  // The golfers before, whole, and not a byte of the new one.
  const std::string after = ReadFileBytes(dir.File("GOLF.DAT")).value_or("");
  EXPECT_EQ(after.size(), bytes.size());
  EXPECT_TRUE(after == bytes) << "the golfers of GOLF.DAT are not those before";
  const Outcome check = RunProgram(GOLFDAT_BINARY, dir.path, {"check", "GOLF.DAT"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

}  // namespace
