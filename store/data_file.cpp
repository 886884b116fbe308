#include "store/data_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

[[noreturn]] void ThrowFileError(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

// Fills size bytes from offset on, retrying short reads; what lies beyond the end of the file
// is left as it was (zero).
void ReadAt(int fd, void* data, size_t size, off_t offset) {
  auto* p = static_cast<uint8_t*>(data);
  size_t got = 0;
  while (got < size) {
    const ssize_t r = ::pread(fd, p + got, size - got, offset + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, "GOLF.DAT");
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string DataPath(const Store& store, const std::string& name) {
  const std::string exact = store.directory + "/" + name;
  if (Exists(exact)) return exact;
  if (DIR* dir = ::opendir(store.directory.c_str())) {
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
      if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
        found = store.directory + "/" + entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (!found.empty()) return found;
  }
  return exact;
}

void OpenDataFile(Store& store) {
  const std::string path = DataPath(store, "GOLF.DAT");
  const bool existed = Exists(path);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) ThrowFileError(errno, path);
  // A new file's name must survive a power loss too, or the golfers written to it would not.
  if (!existed) {
    try {
      SyncDirectory(store.directory);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowFileError(err, path);
  }
  const long records = static_cast<long>(st.st_size / static_cast<off_t>(layout::kRecordSize));
  store.fd = fd;
  store.RecordCount = static_cast<int16_t>(records > INT16_MAX ? INT16_MAX : records);
}

void CloseDataFile(Store& store) {
  if (store.fd < 0) return;
  const int fd = store.fd;
  store.fd = -1;
  ::fsync(fd);
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, "GOLF.DAT");
}

void ReadRecord(Store& store, int n, GolferRecord& record) {
  RecordBytes bytes{};
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(layout::kRecordSize);
  ReadAt(store.fd, bytes.data(), bytes.size(), offset);
  record = DecodeRecord(bytes);
}

std::vector<RecordBytes> ReadRecords(Store& store, int first, int count) {
  static_assert(sizeof(RecordBytes) == layout::kRecordSize, "records lie back to back");
  std::vector<RecordBytes> records(count > 0 ? static_cast<size_t>(count) : 0, RecordBytes{});
  const off_t offset = static_cast<off_t>(first - 1) * static_cast<off_t>(layout::kRecordSize);
  ReadAt(store.fd, records.data(), records.size() * sizeof(RecordBytes), offset);
  return records;
}

void WriteFully(int fd, const void* data, size_t size, off_t offset) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t w = ::pwrite(fd, p + done, size - done, offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, "write");
    }
    done += static_cast<size_t>(w);
  }
}

void WriteRecord(Store& store, int n, const GolferRecord& record) {
  const RecordBytes bytes = EncodeRecord(record);
  const off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(layout::kRecordSize);
  WriteFully(store.fd, bytes.data(), bytes.size(), offset);
  if (::fdatasync(store.fd) != 0) ThrowFileError(errno, "GOLF.DAT");
}

bool RecoverDataFile(Store& store) {
  const std::string dat = DataPath(store, "GOLF.DAT");
  if (Exists(dat)) return false;
  const std::string bak = DataPath(store, "GOLF.BAK");
  if (!Exists(bak)) return false;
  if (::rename(bak.c_str(), (store.directory + "/GOLF.DAT").c_str()) != 0) {
    ThrowFileError(errno, bak);
  }
  SyncDirectory(store.directory);
  return true;
}

void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, directory);
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL) ThrowFileError(err, directory);
}
