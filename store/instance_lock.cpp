#include "store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

enum class LockResult { Held, HeldByAnother, Failed };

LockResult LockAtOnce(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return LockResult::Held;
  if (errno == EWOULDBLOCK) return LockResult::HeldByAnother;
  if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return LockResult::Held;
  return LockResult::Failed;
}

bool SameFile(const std::unique_ptr<OpenFile>& a, const OpenFile& b) {
  if (!a) return false;
  struct stat sa{}, sb{};
  return ::fstat(a->fd(), &sa) == 0 && ::fstat(b.fd(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The folder that holds the file the path leads to, links resolved.
std::string RealFolder(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) ThrowFileError(errno, path);
  std::string folder = real;
  std::free(real);
  folder.erase(folder.rfind('/'));
  return folder.empty() ? "/" : folder;
}

}  // namespace

std::string HolderNamedByGolf(const LockHolder& holder) {
  if (holder.program == "golf") return "another copy of " + holder.Named("");
  return holder.Named("another copy of golf");
}

InstanceLock::InstanceLock(const std::string& folder) {
  // Close-on-exec: a printer command started by this run must not keep the lock alive.
  try {
    folder_ = std::make_unique<OpenFile>(folder, O_RDONLY | O_DIRECTORY);
  } catch (const std::system_error& e) {
    error_ = e.code().value();
    return;
  }
  switch (LockAtOnce(folder_->fd())) {
    case LockResult::Held:
      outcome_ = Outcome::Held;
      break;
    case LockResult::HeldByAnother:
      outcome_ = Outcome::HeldByAnother;
      holder_ = FindLockHolder(folder_->fd());
      break;
    case LockResult::Failed:
      error_ = errno;
      break;
  }
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::Take(std::unique_ptr<OpenFile>& file) {
  // A second lock of this process on a file it has locked already would refuse itself.
  if (SameFile(folder_, *file) || SameFile(data_folder_, *file) || SameFile(data_file_, *file)) {
    file.reset();
    return true;
  }
  switch (LockAtOnce(file->fd())) {
    case LockResult::Held:
      return true;
    case LockResult::HeldByAnother:
      holder_ = FindLockHolder(file->fd());
      return false;
    case LockResult::Failed:
      ThrowFileError(errno, file->path());
  }
  return false;
}

void InstanceLock::CoverDataFile(int fd, const std::string& path) {
  auto folder = std::make_unique<OpenFile>(RealFolder(path), O_RDONLY | O_DIRECTORY);
  if (!Take(folder)) throw DataFileInUse(holder_);
  if (folder) data_folder_ = std::move(folder);
  // A descriptor of its own on the file, so that the lock outlives the store's closing it.
  const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) ThrowFileError(errno, path);
  auto file = std::make_unique<OpenFile>(own, path);
  if (!Take(file)) throw DataFileInUse(holder_);
  if (file) data_file_ = std::move(file);
}

void InstanceLock::CoverDataFileAt(const std::string& path) {
  // Read-only and never waiting, so that a pipe or a device planted there blocks nothing.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;  // no file yet: the folder's lock covers its making
  const OpenFile file(fd, path);
  CoverDataFile(file.fd(), path);
}
