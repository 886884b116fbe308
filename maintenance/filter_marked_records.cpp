#include "maintenance/filter_marked_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "console/entry_checks.h"
#include "console/keys.h"
#include "console/standard_screen.h"
#include "maintenance/archive_line.h"
#include "maintenance/rebuild_index.h"
#include "store/data_file.h"
#include "store/record_layout.h"

namespace {

[[noreturn]] void ThrowFileError(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

// A file descriptor that is closed when it goes out of scope; Close reports a failure.
class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : path_(path) {
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowFileError(errno, path);
  }
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  off_t Size() const {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) ThrowFileError(errno, path_);
    return st.st_size;
  }
  void Sync() const {
    if (::fsync(fd_) != 0) ThrowFileError(errno, path_);
  }
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

void Step(const FilterStepHook& hook, std::string_view name) {
  if (hook) hook(name);
}

// The progress rows are meant to be watched while the filter works.
void Show(Console& con) { con.display.Present(con.screen); }

// True on Enter, false on Esc; every other key is ignored.
bool ConfirmFilter(Console& con) {
  ClearWorkArea(con);
  CenterText(con, 2, "F I L T E R   D A T A");
  CenterText(con, 5, ">>> W A R N I N G <<<");
  CenterText(con, 8, " This procedure filters GOLF.DAT, removing ");
  CenterText(con, 9, " all records marked for deletion.  The records ");
  CenterText(con, 10, "marked for deletion are added to a sequential ");
  CenterText(con, 11, "file named DELETED.DTA                        ");
  CenterText(con, 13, "Press <ENTER> to delete the marked file(s) ");
  CenterText(con, 14, "Press <ESC> to return to Main Menu   ");
  for (;;) {
    WaitKey(con);
    if (con.LastKey == keys::kEsc) return false;
    if (con.LastKey == keys::kEnter) return true;
  }
}

void ShowArchived(Console& con, int archived) {
  Locate(con, 8, 20);
  PrintText(con, "Putting", Ending::Continue);
  PrintNumber(con, archived, Ending::Continue);
  PrintText(con, "records in ", Ending::Continue);
  PrintText(con, "DELETED.DTA", Ending::NewLine);
}

// Sorts the golfers of the old file into GOLFFILT.DAT (kept, numbered from 1) and archive
// lines (marked), counting both.
class Sorter {
 public:
  Sorter(Console& con, const FilterStepHook& hook, int filter_fd)
      : con_(con), hook_(hook), filter_fd_(filter_fd) {}

  void Take(const GolferRecord& golfer) {
    if (golfer.IsMarked()) {
      lines_.push_back(ArchiveLine(golfer));
      ShowArchived(con_, static_cast<int>(lines_.size()));
      return;
    }
    const RecordBytes bytes = EncodeRecord(golfer);
    WriteFully(filter_fd_, bytes.data(), bytes.size(),
               static_cast<off_t>(kept_) * static_cast<off_t>(layout::kRecordSize));
    ++kept_;
    Step(hook_, "record written to GOLFFILT.DAT");
  }
  int kept() const { return kept_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Console& con_;
  const FilterStepHook& hook_;
  int filter_fd_;
  int kept_ = 0;
  std::vector<std::string> lines_;
};

// Every record of the old file goes to the sorter exactly once, in the order of the index.
// Each entry's own record is read by its record number rather than found again by its key,
// so two records with the same key name (left by an older program) are both taken. An
// entry repeating a record already taken is passed over, and a record no entry names is
// taken at the end: the index cannot make a golfer vanish or appear twice.
void TakeAllGolfers(Console& con, Store& store, GolferRecord& buffer, Sorter& sorter) {
  const int count = store.RecordCount;
  std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
  const int entries = std::min(count, kMaxRecords);
  for (int p = 1; p <= entries; ++p) {
    Locate(con, 6, 20);
    PrintText(con, "Checking Record Number: ", Ending::Continue);
    PrintNumber(con, p, Ending::NewLine);
    Show(con);
    const int n = store.KeyIndex[static_cast<size_t>(p)].RecordNumber;
    if (n < 1 || n > count || taken[static_cast<size_t>(n)]) continue;
    taken[static_cast<size_t>(n)] = true;
    ReadRecord(store, n, buffer);
    store.IndexPosition = static_cast<int16_t>(p);
    store.Found = true;
    sorter.Take(buffer);
  }
  for (int n = 1; n <= count; ++n) {
    if (taken[static_cast<size_t>(n)]) continue;
    ReadRecord(store, n, buffer);
    sorter.Take(buffer);
  }
}

// Appends the lines to DELETED.DTA (created when missing) and syncs it. A last line cut
// short by an earlier stop is ended first, so that the new lines stay whole. On a failure
// the file is cut back to its old length before the error goes on.
void AppendArchive(const std::string& path, const std::vector<std::string>& lines,
                   const FilterStepHook& hook) {
  OpenFile archive(path, O_RDWR | O_CREAT);
  const off_t old_size = archive.Size();
  try {
    off_t end = old_size;
    if (old_size > 0) {
      char last = 0;
      if (::pread(archive.fd(), &last, 1, old_size - 1) != 1) ThrowFileError(errno, path);
      if (last != '\n') {
        WriteFully(archive.fd(), "\r\n", 2, end);
        end += 2;
      }
    }
    for (const std::string& line : lines) {
      WriteFully(archive.fd(), line.data(), line.size(), end);
      end += static_cast<off_t>(line.size());
      Step(hook, "line appended to DELETED.DTA");
    }
    archive.Sync();
    Step(hook, "DELETED.DTA synced");
    archive.Close();
  } catch (...) {
    if (archive.fd() >= 0 && ::ftruncate(archive.fd(), old_size) == 0) ::fsync(archive.fd());
    throw;
  }
}

}  // namespace

void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer) {
  FilterMarkedRecords(con, store, buffer, FilterStepHook{});
}

void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer,
                         const FilterStepHook& hook) {
  if (!ConfirmFilter(con)) return;
  ClearWorkArea(con);
  LocateCursor(con, 0);

  const std::string data_path = DataPath(store, "GOLF.DAT");
  const std::string filter_path = DataPath(store, "GOLFFILT.DAT");
  const std::string archive_path = DataPath(store, "DELETED.DTA");
  bool replaced = false;
  try {
    // A GOLFFILT.DAT left by an interrupted run is emptied: the new file holds this run's
    // golfers only.
    OpenFile filter(filter_path, O_WRONLY | O_CREAT | O_TRUNC);
    struct stat st{};
    if (::fstat(store.fd, &st) == 0) ::fchmod(filter.fd(), st.st_mode & 07777);
    Step(hook, "GOLFFILT.DAT created");

    Locate(con, 8, 20);
    PrintText(con, "Putting 0 records in ", Ending::Continue);
    PrintText(con, "DELETED.DTA", Ending::NewLine);
    Sorter sorter(con, hook, filter.fd());
    TakeAllGolfers(con, store, buffer, sorter);
    Locate(con, 10, 20);
    PrintText(con, "GOLF.DAT", Ending::Continue);
    PrintText(con, " now contains", Ending::Continue);
    PrintNumber(con, sorter.kept(), Ending::Continue);
    PrintText(con, "records", Ending::NewLine);
    Show(con);

    // Order matters for a stop at any moment: the new file and the archive are complete on
    // disk before one rename puts the new file in place of the old.
    filter.Sync();
    Step(hook, "GOLFFILT.DAT synced");
    filter.Close();
    AppendArchive(archive_path, sorter.lines(), hook);
    SyncDirectory(store.directory);
    Step(hook, "folder synced");
    CloseDataFile(store);
    if (::rename(filter_path.c_str(), data_path.c_str()) != 0) {
      ThrowFileError(errno, filter_path);
    }
    replaced = true;
    Step(hook, "GOLF.DAT replaced");
    SyncDirectory(store.directory);
    Step(hook, "folder synced after the rename");
  } catch (...) {
    // The old GOLF.DAT is still in place: the half-made new file only takes disk space.
    if (!replaced) ::unlink(filter_path.c_str());
    throw;
  }

  RebuildIndex(con, store, buffer);
  CenterText(con, 23, "Press any key to continue...");
  WaitKey(con);
}
