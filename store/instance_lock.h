#pragma once
// One copy of the program per data file, however it is reached: advisory locks (flock) on
// the folder it runs in, on the folder that really holds the data file (links resolved) and
// on the data file itself, held for the whole run and released by the kernel however the
// program ends. The folders are locked because the filter renames a new GOLF.DAT into place;
// the file because a hard link can put one GOLF.DAT in two folders.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/lock_holder.h"
#include "store/open_file.h"

// The holder as golf names it: "another copy of golf (pid 4242)", "golfdat restore (pid
// 4243)", or "another copy of golf" when it cannot be told.
std::string HolderNamedByGolf(const LockHolder& holder);

// Another copy of golf, or golfdat, holds the data file through another folder or a link.
class DataFileInUse : public std::runtime_error {
 public:
  explicit DataFileInUse(const LockHolder& holder)
      : std::runtime_error(HolderNamedByGolf(holder) +
                           " is already working on this GOLF.DAT (through another folder, a "
                           "link or a hard link)") {}
};

class InstanceLock {
 public:
  enum class Outcome { Held, HeldByAnother, Failed };

  // Tries to take the lock on the folder at once, never waiting. A file system without
  // advisory locks counts as Held (the program runs unguarded rather than not at all).
  explicit InstanceLock(const std::string& folder);
  // Releases the locks.
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // errno of the failure when the outcome is Failed.
  int error() const { return error_; }
  // Who holds the lock this run was refused (the outcome HeldByAnother, or DataFileInUse
  // thrown); empty when that cannot be told.
  const LockHolder& holder() const { return holder_; }

  // Extends the lock to the data file open as fd under the path, and to the folder that
  // really holds it. Throws DataFileInUse when another copy holds either, and
  // std::system_error when they cannot be looked at. A lock on an earlier data file (the
  // one a filter replaced) is given up once the new one is held.
  void CoverDataFile(int fd, const std::string& path);
  // The same for the data file at the path, opened read-only for the purpose; nothing when
  // there is no file there yet (the folder's lock covers its making).
  void CoverDataFileAt(const std::string& path);

 private:
  // Locks the file if no lock of this run covers it yet; false when another process holds it.
  bool Take(std::unique_ptr<OpenFile>& file);
  std::unique_ptr<OpenFile> folder_;
  std::unique_ptr<OpenFile> data_folder_;
  std::unique_ptr<OpenFile> data_file_;
  Outcome outcome_ = Outcome::Failed;
  int error_ = 0;
  LockHolder holder_;
};
