/*
 * Holds the lock on a data folder and rewrites the data file under it. The constructor takes the
 * folder's lock, then extends it to the file itself, and leaves a line in refusal_ when either
 * step fails; a caller must find refusal() empty before AddGolfers, which does not look at it.
 * AddGolfers builds the whole new file and saves it with its journal entries, and JournalOutcome
 * turns the journal's result into an exit status.
 */
#include "golfdat/data_file_update.h"

#include <cstring>
#include <system_error>

#include "golfdat/golfdat_io.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/saved_change.h"
#include "store/store.h"

namespace {

// Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::string JournalTimeNow() { return LocalTimeText("%Y-%m-%d %H:%M:%S"); }

// lock_ is built from folder_, so folder_ must stay declared before it.
DataFileUpdate::DataFileUpdate(const std::string& data_path)
    : folder_(FolderOf(data_path)), name_(NameOf(data_path)), lock_(folder_) {
  switch (lock_.outcome()) {
    case InstanceLock::Outcome::Held:
      CoverExistingFile(data_path);
      break;
    case InstanceLock::Outcome::HeldByAnother:
      refusal_ = folder_ + ": " + lock_.holder().Named("golf or another golfdat") +
                 " is running on this data; nothing done";
      break;
    case InstanceLock::Outcome::Failed:
      refusal_ = folder_ + ": cannot lock the folder: " + std::strerror(lock_.error());
      break;
  }
}

void DataFileUpdate::CoverExistingFile(const std::string& data_path) {
  // The same file reached through a link or a hard link from another folder is golf's too.
  try {
    lock_.CoverDataFileAt(data_path);
  } catch (const DataFileInUse&) {
    refusal_ = data_path + ": " + lock_.holder().Named("golf or another golfdat") +
               " is running on this data; nothing done";
  } catch (const std::system_error& e) {
    refusal_ = std::string(e.what());
  }
}

std::error_code DataFileUpdate::AddGolfers(const std::vector<GolferRecord>& old,
                                           const std::vector<GolferRecord>& added,
                                           const std::vector<JournalEntry>& entries,
                                           const FileStepHook& hook) const {
  const auto store = std::make_unique<Store>();  // its index is too large for the stack
  store->directory = folder_;
  DataFileReplacement replacement(*store, hook, name_);
  // The replacement is given only these records, so old must be the full list, in its order.
  for (const GolferRecord& g : old) replacement.Add(g);
  for (const GolferRecord& g : added) replacement.Add(g);
  return SaveChange(replacement, entries);
}

std::string DataFileUpdate::JournalPath() const {
  Store store;
  store.directory = folder_;
  const std::string path = DataPath(store, kJournalFileName);
  // A path of ./GOLF.LOG is told as GOLF.LOG.
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

int JournalOutcome(const DataFileUpdate& update, const std::error_code& journal_failure,
                   std::ostream& err) {
  if (!journal_failure) return kGolfdatOk;
  err << "golfdat: " << update.JournalPath()
      << ": saved, but the journal could not be written: " << journal_failure.message() << '\n';
  return kGolfdatTrouble;
}
