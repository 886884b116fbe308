/*
 * Swaps in a new GOLF.DAT through a work file in the same folder, and locks a folder against other
 * runs. ReplaceGolfDat does not take the lock itself: the caller needs a DataLock whose refusal()
 * is empty, kept alive from reading the old bytes through WithGolfersAdded to the end of the
 * replacement, or a change made in between would be lost.
 */
#include "golfdat/golf_dat_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/data_file.h"
#include "store/open_file.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// "data/GOLF.DAT" gives "data", "/GOLF.DAT" gives "/" and a bare "GOLF.DAT" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that golf works on: the target of a link, the path itself otherwise.
std::string RealDataPath(const std::string& data_path) {
  // lstat looks at the link itself. Without resolving it, the rename would replace the link and
  // leave its target as it was.
  struct stat st{};
  if (::lstat(data_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return data_path;
  char real[PATH_MAX];
  if (::realpath(data_path.c_str(), real) == nullptr) Fail(data_path);
  return real;
}

void Step(const ReplaceStepHook& hook, std::string_view name) {
  if (hook) hook(name);
}

}  // namespace

DataLock::DataLock(const std::string& data_path) {
  const std::string folder = FolderOf(data_path);
  // The folder is locked instead of the file because a rename puts a new file under the name,
  // which a lock on the old one would not cover.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    refusal_ = folder + ": " + std::strerror(errno);
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // Errors meaning that no locks are to be had here leave refusal_ empty as well, so the caller
  // goes ahead.
  if (result == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return;
  refusal_ = errno == EWOULDBLOCK
                 ? folder + ": golf is running on this data (or another golfdat); nothing done"
                 : folder + ": cannot lock the folder: " + std::strerror(errno);
}

DataLock::~DataLock() {
  // Closing the descriptor drops the lock; after a refused flock it is still open and is closed
  // here too.
  if (fd_ >= 0) ::close(fd_);
}

void ReplaceGolfDat(const std::string& data_path, std::string_view bytes,
                    const ReplaceStepHook& hook) {
  const std::string target = RealDataPath(data_path);
  const std::string folder = FolderOf(target);
  // In the target's own folder, so that the rename stays within one file system.
  const std::string work = folder + "/GOLFFILT.DAT";

  mode_t mode = 0644;
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 0777;

  // A leftover, or anything planted under the name, goes; the new file is made afresh.
  if (::unlink(work.c_str()) != 0 && errno != ENOENT) Fail(work);
  const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) Fail(work);
  Step(hook, "GOLFFILT.DAT created");
  bool open = true;
  try {
    if (::fchmod(fd, mode) != 0) Fail(work);  // the umask may have narrowed it
    WriteFully(fd, bytes.data(), bytes.size(), 0);
    Step(hook, "GOLFFILT.DAT written");
    // Synced before the rename, or a power cut could leave the data file's name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) Fail(work);
    Step(hook, "GOLFFILT.DAT synced");
    // Cleared before close, so that the handler does not close the descriptor a second time when
    // close reports an error.
    open = false;
    if (::close(fd) != 0 && errno != EINTR) Fail(work);
    if (::rename(work.c_str(), target.c_str()) != 0) Fail(work);
  } catch (...) {
    if (open) ::close(fd);
    ::unlink(work.c_str());
    throw;
  }
  Step(hook, "GOLF.DAT replaced");
  SyncDirectory(folder);
  Step(hook, "folder synced");
}

std::string WithGolfersAdded(std::string_view old_bytes, const std::vector<GolferRecord>& golfers) {
  // The division rounds down to whole records: of 430 old bytes 428 are kept, so the added records
  // start on a record boundary.
  std::string bytes(old_bytes.substr(0, old_bytes.size() / layout::kRecordSize * layout::kRecordSize));
  for (const GolferRecord& g : golfers) {
    const RecordBytes record = EncodeRecord(g);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}
