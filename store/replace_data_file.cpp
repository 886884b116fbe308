#include "store/replace_data_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/journal_file.h"
#include "store/record_layout.h"
#include "store/safe_files.h"

namespace {

void Step(const FileStepHook& hook, std::string_view name) {
  if (hook) hook(name);
}

// The file a data file's path stands for: the target of a link (which must exist), the path
// itself otherwise.
std::string ReplacedPath(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) == nullptr) ThrowFileError(errno, path);
  return real;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameFolder(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && SameFile(sa, sb);
}

}  // namespace

DataFileReplacement::DataFileReplacement(Store& store, const FileStepHook& hook,
                                         const std::string& data_name)
    : store_(store),
      hook_(hook),
      data_path_(ReplacedPath(DataPath(store, data_name))),
      folder_(FolderOf(data_path_)),
      path_(PathInFolder(folder_, kFilterFileName)) {
  struct stat old{};
  const bool open = store.fd >= 0 && ::fstat(store.fd, &old) == 0;
  const bool has_old = open || ::stat(data_path_.c_str(), &old) == 0;
  // GOLF.DAT put in place under the open file: it is not this run's to replace.
  struct stat named{};
  if (open && (::stat(data_path_.c_str(), &named) != 0 || !SameFile(named, old))) {
    ThrowFileError(ESTALE, data_path_);
  }
  file_ = std::make_unique<OpenFile>(CreateFreshFile(path_, has_old ? 0600 : 0644));
  try {
    // Only root may give a file away; a user may still give it the old group. Either may
    // fail, and the new file then keeps the user's own.
    if (has_old && ::fchown(file_->fd(), old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int ignored =
          ::fchown(file_->fd(), static_cast<uid_t>(-1), old.st_gid);
    }
    // Set after the owner, and whatever the umask: the old file's bits less set-id.
    if (has_old && ::fchmod(file_->fd(), old.st_mode & 0777) != 0) ThrowFileError(errno, path_);
    struct stat made{};
    if (::fstat(file_->fd(), &made) != 0) ThrowFileError(errno, path_);
    inode_ = made.st_ino;
  } catch (...) {
    file_.reset();
    ::unlink(path_.c_str());
    throw;
  }
  Step(hook_, "GOLFFILT.DAT created");
}

DataFileReplacement::~DataFileReplacement() {
  file_.reset();
  if (!installed_) ::unlink(path_.c_str());
}

namespace {
constexpr int kRecordsPerWrite = 64;
}  // namespace

void DataFileReplacement::Add(const GolferRecord& golfer) {
  const RecordBytes bytes = EncodeRecord(golfer);
  pending_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ++count_;
  if (count_ - written_ == kRecordsPerWrite) WritePending();
  Step(hook_, "record written to GOLFFILT.DAT");
}

void DataFileReplacement::WritePending() {
  file_->WriteAt(pending_.data(), pending_.size(),
                 static_cast<off_t>(written_) * static_cast<off_t>(layout::kRecordSize));
  written_ = count_;
  pending_.clear();
}

// The order makes a stop at any moment lose nothing, with two commits to the disk where a
// plain replacement needs two as well (the new file synced, the folder synced after the
// rename):
//  - The new file and the archive lines are on disk before the rename: the new file's
//    writeback is started before the archive is synced, so that one commit carries both and
//    the new file's own sync finds little left to do.
//  - The folder is synced before the rename only when the archive was made here: its name
//    must be on disk before the golfers in it can leave GOLF.DAT. The new file's own name
//    needs no sync; the rename takes it away.
//  - The journal's lines are written only after the rename, so that no stop can leave lines
//    telling of a filter whose GOLF.DAT is not in place; a stop between the rename and their
//    write loses the lines, never a golfer. The folder sync that makes the rename lasting
//    comes after that write, with the lines' writeback started, so that the same commit
//    carries the lines (and a new GOLF.LOG's name); GOLF.LOG's own sync then finds little
//    left to do. Where the file system commits its changes in order (ext4 and XFS do), the
//    journal's new length reaches the disk in that commit or a later one, never before the
//    rename; elsewhere only a sync of the folder before the write, one commit more, would
//    promise that for a power loss too.
std::error_code DataFileReplacement::Install(const std::vector<std::string>* archive_lines,
                                             const std::vector<JournalEntry>& entries) {
  WritePending();
  file_->StartWriteback();
  if (archive_lines != nullptr) AppendArchive(store_, *archive_lines, hook_, &archive_created_);
  file_->Sync();
  Step(hook_, "GOLFFILT.DAT synced");
  file_->Close();
  if (archive_created_) {
    SyncDirectory(store_.directory);
    Step(hook_, "folder synced");
  }
  // The name must still lead to the file written: something put in its place meanwhile
  // must not become GOLF.DAT.
  struct stat now{};
  if (::lstat(path_.c_str(), &now) != 0) ThrowFileError(errno, path_);
  if (!S_ISREG(now.st_mode) || now.st_ino != inode_) ThrowUnsafeFile(EINVAL, path_);
  CloseDataFile(store_);
  if (::rename(path_.c_str(), data_path_.c_str()) != 0) ThrowFileError(errno, path_);
  installed_ = true;
  Step(hook_, "GOLF.DAT replaced");
  bool synced = false;
  const std::error_code journal_failure = AppendJournal(store_, entries, [&] {
    Step(hook_, "lines written to GOLF.LOG");
    SyncFolders();
    synced = true;
  });
  // Without the journal's lines (none, or GOLF.LOG refused) the rename is synced alone.
  if (!synced) SyncFolders();
  if (!journal_failure && !entries.empty()) Step(hook_, "GOLF.LOG synced");
  return journal_failure;
}

void DataFileReplacement::SyncFolders() {
  SyncDirectory(folder_);
  if (!SameFolder(folder_, store_.directory)) SyncDirectory(store_.directory);
  Step(hook_, "folder synced after the rename");
}

void AppendArchive(const Store& store, const std::vector<std::string>& lines,
                   const FileStepHook& hook, bool* created) {
  OpenFile archive = OpenAppendFile(DataPath(store, kArchiveFileName), created);
  AppendLines(archive, "\r\n", {lines.begin(), lines.end()},
              [&] { Step(hook, "lines appended to DELETED.DTA"); });
  Step(hook, "DELETED.DTA synced");
}
