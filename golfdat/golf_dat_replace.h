#pragma once
// How golfdat changes a GOLF.DAT: under the lock golf takes on the data's folder, by a new
// file built beside it and renamed over it, so that a stop at any moment leaves the old file
// or the new one whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"

// Called after each step of ReplaceGolfDat with the step's name; tests stop the process there.
using ReplaceStepHook = std::function<void(std::string_view step)>;

// The lock of one folder's data, the one golf holds while it runs in that folder. Taken at
// once or not at all, released when the object goes (and by the kernel however the process
// ends).
class DataLock {
 public:
  // Tries to lock the folder that holds the data file at data_path.
  explicit DataLock(const std::string& data_path);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  // Empty when the lock is held; otherwise one line saying why not.
  const std::string& refusal() const { return refusal_; }

 private:
  int fd_ = -1;
  std::string refusal_;
};

// Replaces the data file at data_path (which may be missing) with one holding exactly the
// bytes: GOLFFILT.DAT is made new beside it (a leftover removed first, never opened through
// a link) with the old file's permission bits, written, synced, renamed over the data file,
// and the folder synced. Where data_path is a link, the file it points to is replaced and the
// link stays. Needs the DataLock. Throws std::system_error; the old file is then untouched.
void ReplaceGolfDat(const std::string& data_path, std::string_view bytes,
                    const ReplaceStepHook& hook = {});

// The bytes of a GOLF.DAT holding the whole records of old_bytes and then the golfers, as
// golf adds golfers: each a new last record.
std::string WithGolfersAdded(std::string_view old_bytes, const std::vector<GolferRecord>& golfers);
