#pragma once
// How golfdat changes a GOLF.DAT: under the lock golf takes on the data's folder, through the
// store's replacement of the data file, so that golf and golfdat never write it at once and a
// stop at any moment leaves the old file or the new one whole.
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "store/golfer_record.h"
#include "store/instance_lock.h"
#include "store/journal_entry.h"
#include "store/replace_data_file.h"

// The local time now as the journal writes it: "YYYY-MM-DD HH:MM:SS".
std::string JournalTimeNow();

class DataFileUpdate {
 public:
  // Tries to take the lock of the folder that holds the data file at data_path, and of the
  // data file itself and the folder that really holds it (links resolved), at once or not
  // at all; it is held until the object goes (and the kernel drops it however the
  // process ends).
  explicit DataFileUpdate(const std::string& data_path);
  DataFileUpdate(const DataFileUpdate&) = delete;
  DataFileUpdate& operator=(const DataFileUpdate&) = delete;

  // Empty when the lock is held; otherwise one line saying why not.
  const std::string& refusal() const { return refusal_; }

  // Replaces the data file (which may be missing) with one holding the old records and then
  // the golfers, as golf adds golfers: each a new last record, and appends the entries to
  // GOLF.LOG beside the data file once the new file is in place. Throws std::system_error;
  // the old file is then as it was. Returns the journal's failure.
  std::error_code AddGolfers(const std::vector<GolferRecord>& old,
                             const std::vector<GolferRecord>& added,
                             const std::vector<JournalEntry>& entries,
                             const FileStepHook& hook) const;
  // GOLF.LOG beside the data file, as a message names it.
  std::string JournalPath() const;

 private:
  // Extends the lock to the data file and its real folder, when the file exists.
  void CoverExistingFile(const std::string& data_path);
  std::string folder_;
  std::string name_;
  InstanceLock lock_;
  std::string refusal_;
};

// The exit status of a write whose data stands: done, or with the journal's failure told on
// err (naming the journal) trouble, so that a script sees the line missing.
int JournalOutcome(const DataFileUpdate& update, const std::error_code& journal_failure,
                   std::ostream& err);
