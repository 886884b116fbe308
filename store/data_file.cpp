#include "store/data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_names.h"
#include "store/instance_lock.h"
#include "store/open_file.h"
#include "store/safe_files.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

// Stray bytes after the last whole record are not counted.
long WholeRecords(off_t size) {
  return static_cast<long>(size / static_cast<off_t>(layout::kRecordSize));
}

}  // namespace

std::string DataPath(const Store& store, const std::string& name) {
  return PathInFolder(store.directory, name);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string PathInFolder(const std::string& directory, const std::string& name) {
  const std::string exact = directory + "/" + name;
  if (Exists(exact)) return exact;
  if (DIR* dir = ::opendir(directory.c_str())) {
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
      if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
        found = directory + "/" + entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (!found.empty()) return found;
  }
  return exact;
}

void OpenDataFile(Store& store) {
  const std::string path = DataPath(store, kDataFileName);
  const bool existed = Exists(path);
  // Created only where nothing stands: O_EXCL follows no link.
  OpenFile file = [&] {
    try {
      return existed ? OpenFile(path, O_RDWR | O_NOCTTY)
                     : OpenFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOCTTY);
    } catch (const std::system_error& e) {
      if (existed && e.code().value() == ENOENT && UnsafeFileKind(path) == ELOOP) {
        ThrowUnsafeFile(ENOENT, path);  // a link to nothing
      }
      throw;
    }
  }();
  // A new file's name must survive a power loss too, or the golfers written to it would not.
  if (!existed) SyncDirectory(store.directory);
  if (store.lock != nullptr) store.lock->CoverDataFile(file.fd(), path);
  const long records = WholeRecords(file.Size());
  store.fd = file.Release();
  store.RecordCount = static_cast<int16_t>(records > INT16_MAX ? INT16_MAX : records);
}

long RecordsInFile(const Store& store) {
  // The length from lseek, not fstat: asking for a file's times makes the kernel give the
  // next write new times, an inode update that every WriteRecord, which asks first, would pay.
  const off_t size = ::lseek(store.fd, 0, SEEK_END);
  if (size < 0) ThrowFileError(errno, kDataFileName);
  return WholeRecords(size);
}

void CloseDataFile(Store& store) {
  if (store.fd < 0) return;
  const int fd = store.fd;
  store.fd = -1;
  // Nothing to sync: every WriteRecord is on disk before it returns.
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, kDataFileName);
}

void ReadRecord(Store& store, int n, GolferRecord& record) {
  RecordBytes bytes{};
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(layout::kRecordSize);
  ReadFully(store.fd, bytes.data(), bytes.size(), offset, kDataFileName);
  record = DecodeRecord(bytes);
}

std::vector<RecordBytes> ReadRecords(Store& store, int first, int count) {
  static_assert(sizeof(RecordBytes) == layout::kRecordSize, "records lie back to back");
  std::vector<RecordBytes> records(count > 0 ? static_cast<size_t>(count) : 0, RecordBytes{});
  const off_t offset = static_cast<off_t>(first - 1) * static_cast<off_t>(layout::kRecordSize);
  ReadFully(store.fd, records.data(), records.size() * sizeof(RecordBytes), offset,
            kDataFileName);
  return records;
}

void WriteRecord(Store& store, int n, const GolferRecord& record) {
  const RecordBytes bytes = EncodeRecord(record);
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(layout::kRecordSize);
  const off_t whole = static_cast<off_t>(RecordsInFile(store)) * layout::kRecordSize;
  // A record rewritten in place is read first, to be put back should the write fail.
  const bool in_place = offset < whole;
  RecordBytes old{};
  if (in_place) ReadFully(store.fd, old.data(), old.size(), offset, kDataFileName);
  int err = 0;
  const size_t written = WriteAsFarAsItGoes(store.fd, bytes.data(), bytes.size(), offset, err);
  if (err == 0 && ::fdatasync(store.fd) != 0) err = errno;
  if (err == 0) return;
  // A failed write leaves no torn record: a rewritten record gets back the bytes it lost and
  // the file its length, a new record is cut off again. Best effort: the failure is reported.
  if (in_place) {
    int ignored = 0;
    WriteAsFarAsItGoes(store.fd, old.data(), written, offset, ignored);
  } else {
    [[maybe_unused]] const int ignored = ::ftruncate(store.fd, whole);
  }
  ::fdatasync(store.fd);
  ThrowFileError(err, kDataFileName);
}

bool RecoverDataFile(Store& store) {
  const std::string dat = DataPath(store, kDataFileName);
  if (Exists(dat)) return false;
  const std::string bak = DataPath(store, kBackupFileName);
  if (!Exists(bak)) return false;
  if (const int kind = UnsafeFileKind(bak); kind != 0) ThrowUnsafeFile(kind, bak);
  if (::rename(bak.c_str(), (store.directory + "/" + kDataFileName).c_str()) != 0) {
    ThrowFileError(errno, bak);
  }
  SyncDirectory(store.directory);
  return true;
}
