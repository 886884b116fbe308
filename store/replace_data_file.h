#pragma once
// Replacing GOLF.DAT with a new file built beside it, and the archive of golfers taken out.
// GOLF.DAT is at every moment either the complete old file or the complete new one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/open_file.h"
#include "store/store.h"

// Called with the name of each step of the file work just after it is done, so that tests
// can stop the process there.
using FileStepHook = std::function<void(std::string_view step)>;

// A new GOLF.DAT written as GOLFFILT.DAT beside the old one, then renamed over it. Destroyed
// before it is installed (a failure on the way), it removes the half-made new file: the old
// GOLF.DAT is still in place.
class DataFileReplacement {
 public:
  // Creates GOLFFILT.DAT empty, with the permissions of the open GOLF.DAT; one left by an
  // interrupted run is emptied, so the new file holds this run's golfers only.
  DataFileReplacement(Store& store, const FileStepHook& hook);
  ~DataFileReplacement();
  DataFileReplacement(const DataFileReplacement&) = delete;
  DataFileReplacement& operator=(const DataFileReplacement&) = delete;

  // Writes the golfer as the next record of the new file.
  void Add(const GolferRecord& golfer);
  // The records written so far.
  int count() const { return count_; }
  // Puts the new file in place of GOLF.DAT, which it closes (the store's data file must be
  // opened again after): the new file is synced, the archive lines are appended to
  // DELETED.DTA, the folder synced, and one rename swaps the new file in, the folder synced
  // again. The order makes a stop at any moment lose nothing.
  void Install(const std::vector<std::string>& archive_lines);

 private:
  Store& store_;
  FileStepHook hook_;
  std::string path_;
  std::string data_path_;
  std::unique_ptr<OpenFile> file_;
  int count_ = 0;
  bool installed_ = false;
};

// Appends the lines to DELETED.DTA (created when missing) and syncs it. A last line cut
// short by an earlier stop is ended first, so that the new lines stay whole. On a failure
// the file is cut back to its old length before the error goes on.
void AppendArchive(const Store& store, const std::vector<std::string>& lines,
                   const FileStepHook& hook);
