#include "store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

InstanceLock::InstanceLock(const std::string& folder) {
  // Close-on-exec: a printer command started by this run must not keep the lock alive.
  try {
    folder_ = std::make_unique<OpenFile>(folder, O_RDONLY | O_DIRECTORY);
  } catch (const std::system_error& e) {
    error_ = e.code().value();
    return;
  }
  int result;
  do {
    result = ::flock(folder_->fd(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    outcome_ = Outcome::Held;
  } else if (errno == EWOULDBLOCK) {
    outcome_ = Outcome::HeldByAnother;
  } else if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) {
    outcome_ = Outcome::Held;
  } else {
    error_ = errno;
  }
}

InstanceLock::~InstanceLock() = default;
