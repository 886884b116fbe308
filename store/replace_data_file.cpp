#include "store/replace_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/data_file.h"
#include "store/file_names.h"
#include "store/record_layout.h"

namespace {

void Step(const FileStepHook& hook, std::string_view name) {
  if (hook) hook(name);
}

}  // namespace

DataFileReplacement::DataFileReplacement(Store& store, const FileStepHook& hook)
    : store_(store),
      hook_(hook),
      path_(DataPath(store, kFilterFileName)),
      data_path_(DataPath(store, kDataFileName)) {
  file_ = std::make_unique<OpenFile>(path_, O_WRONLY | O_CREAT | O_TRUNC);
  struct stat st{};
  if (::fstat(store.fd, &st) == 0) ::fchmod(file_->fd(), st.st_mode & 07777);
  Step(hook_, "GOLFFILT.DAT created");
}

DataFileReplacement::~DataFileReplacement() {
  file_.reset();
  if (!installed_) ::unlink(path_.c_str());
}

void DataFileReplacement::Add(const GolferRecord& golfer) {
  const RecordBytes bytes = EncodeRecord(golfer);
  file_->WriteAt(bytes.data(), bytes.size(),
                 static_cast<off_t>(count_) * static_cast<off_t>(layout::kRecordSize));
  ++count_;
  Step(hook_, "record written to GOLFFILT.DAT");
}

void DataFileReplacement::Install(const std::vector<std::string>& archive_lines) {
  file_->Sync();
  Step(hook_, "GOLFFILT.DAT synced");
  file_->Close();
  AppendArchive(store_, archive_lines, hook_);
  SyncDirectory(store_.directory);
  Step(hook_, "folder synced");
  CloseDataFile(store_);
  if (::rename(path_.c_str(), data_path_.c_str()) != 0) ThrowFileError(errno, path_);
  installed_ = true;
  Step(hook_, "GOLF.DAT replaced");
  SyncDirectory(store_.directory);
  Step(hook_, "folder synced after the rename");
}

void AppendArchive(const Store& store, const std::vector<std::string>& lines,
                   const FileStepHook& hook) {
  OpenFile archive(DataPath(store, kArchiveFileName), O_RDWR | O_CREAT);
  const off_t old_size = archive.Size();
  try {
    off_t end = old_size;
    if (old_size > 0) {
      char last = 0;
      if (archive.ReadAt(&last, 1, old_size - 1) != 1) ThrowFileError(errno, archive.path());
      if (last != '\n') {
        archive.WriteAt("\r\n", 2, end);
        end += 2;
      }
    }
    for (const std::string& line : lines) {
      archive.WriteAt(line.data(), line.size(), end);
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
