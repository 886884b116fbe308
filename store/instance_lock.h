#pragma once
// One copy of the program per folder: an advisory lock (flock) on the folder itself, held
// for the whole run and released by the kernel however the program ends. The folder, not
// GOLF.DAT, is locked because the filter renames a new GOLF.DAT into place.
#include <memory>
#include <string>

#include "store/open_file.h"

class InstanceLock {
 public:
  enum class Outcome { Held, HeldByAnother, Failed };

  // Tries to take the lock on the folder at once, never waiting. A file system without
  // advisory locks counts as Held (the program runs unguarded rather than not at all).
  explicit InstanceLock(const std::string& folder);
  // Releases the lock.
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // errno of the failure when the outcome is Failed.
  int error() const { return error_; }

 private:
  std::unique_ptr<OpenFile> folder_;
  Outcome outcome_ = Outcome::Failed;
  int error_ = 0;
};
