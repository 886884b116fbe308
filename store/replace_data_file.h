#pragma once
// Replacing GOLF.DAT with a new file built beside it, and the archive of golfers taken out.
// GOLF.DAT is at every moment either the complete old file or the complete new one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

#include "store/file_names.h"
#include "store/journal_entry.h"
#include "store/open_file.h"
#include "store/store.h"

// Called with the name of each step of the file work just after it is done, so that tests
// can stop the process there.
using FileStepHook = std::function<void(std::string_view step)>;

// A new GOLF.DAT written as GOLFFILT.DAT beside the old one, then renamed over it. Where
// GOLF.DAT is a link, the file it points to is replaced, beside it, and the link stays.
// Destroyed before it is installed (a failure on the way), it removes the half-made new
// file: the old GOLF.DAT is still in place.
class DataFileReplacement {
 public:
  // Creates GOLFFILT.DAT afresh (CreateFreshFile): whatever stands under that name (a file an
  // interrupted run left, a planted link) is removed first and the new file is created
  // exclusively, never through a link, so it holds this run's golfers only and nothing
  // outside the folder is touched. It gets the old file's owner and group where the system
  // allows and its permission bits less set-user and set-group; with no old file, those of a
  // new one. data_name is the data file's name in the store's folder (golf's is always
  // GOLF.DAT; golfdat may be told another).
  DataFileReplacement(Store& store, const FileStepHook& hook,
                      const std::string& data_name = kDataFileName);
  ~DataFileReplacement();
  DataFileReplacement(const DataFileReplacement&) = delete;
  DataFileReplacement& operator=(const DataFileReplacement&) = delete;

  // Adds the golfer as the next record of the new file. Records go out 64 at a time (and
  // the rest at Install): until the rename nothing reads the new file.
  void Add(const GolferRecord& golfer);
  // The records written so far.
  int count() const { return count_; }

 private:
  // Installed only together with the journal's entries that tell of it.
  friend std::error_code SaveChange(DataFileReplacement& replacement,
                                    const std::vector<std::string>& archive_lines,
                                    const std::vector<JournalEntry>& entries);
  friend std::error_code SaveChange(DataFileReplacement& replacement,
                                    const std::vector<JournalEntry>& entries);

  // Puts the new file in place of GOLF.DAT, which it closes (the store's data file must be
  // opened again after), with the archive lines (none: DELETED.DTA left as it is) and the
  // journal's entries; returns the journal's failure. The order is told in the code.
  std::error_code Install(const std::vector<std::string>* archive_lines,
                          const std::vector<JournalEntry>& entries);
  void WritePending();
  // Syncs the folder of the new GOLF.DAT, and the store's folder where that is another.
  void SyncFolders();

  Store& store_;
  FileStepHook hook_;
  std::string data_path_;  // the file replaced: GOLF.DAT, or the target of its link
  std::string folder_;     // the folder that holds it and the new file
  std::string path_;       // the new file
  ino_t inode_ = 0;        // the new file's, to see that the name still leads to it
  std::unique_ptr<OpenFile> file_;
  bool archive_created_ = false;  // DELETED.DTA was made by this replacement
  // Records added and not yet written, and how many were written before them.
  std::string pending_;
  int written_ = 0;
  int count_ = 0;
  bool installed_ = false;
};

// Appends the lines to DELETED.DTA (created when missing; a link or another file's hard link
// there is refused, changing nothing) in as few writes as the system allows, and syncs it. A
// last line cut
// short by an earlier stop is ended first, so that the new lines stay whole. On a failure
// the file is cut back to its old length before the error goes on. *created, when asked
// for, tells whether the file was made, its name not yet synced into the folder.
void AppendArchive(const Store& store, const std::vector<std::string>& lines,
                   const FileStepHook& hook, bool* created = nullptr);
