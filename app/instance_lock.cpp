/*
 * Opens the folder itself and takes an exclusive flock on it without waiting; the lock lasts until
 * the destructor closes the descriptor.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

InstanceLock::InstanceLock(const std::string& folder) {
  // Close-on-exec: a printer command started by this run must not keep the lock alive.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  int result;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    outcome_ = Outcome::Held;
  } else if (errno == EWOULDBLOCK) {
    outcome_ = Outcome::HeldByAnother;
  } else if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
    // Where the file system cannot lock, the run goes on as Held with no lock behind it.
    outcome_ = Outcome::Held;
  } else {
    error_ = errno;
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
