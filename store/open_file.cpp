/*
 * Wraps the file calls so that a failure becomes a std::system_error carrying errno. The reads and
 * single-block writes of OpenFile pass its descriptor and path to the free functions, which loop
 * until the bytes have moved. WriteAsFarAsItGoes hands errno back instead, and the results of the
 * writeback hint and of the destructor's close are dropped.
 */
#include "store/open_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <cerrno>
#include <cstdint>
#include <system_error>

void ThrowFileError(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

OpenFile::OpenFile(const std::string& path, int flags, mode_t mode) : path_(path) {
  fd_ = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd_ < 0) ThrowFileError(errno, path);
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

off_t OpenFile::Size() const {
  struct stat st{};
  if (::fstat(fd_, &st) != 0) ThrowFileError(errno, path_);
  return st.st_size;
}

size_t OpenFile::ReadAt(void* data, size_t size, off_t offset) const {
  return ReadFully(fd_, data, size, offset, path_);
}

void OpenFile::WriteAt(const void* data, size_t size, off_t offset) const {
  WriteFully(fd_, data, size, offset, path_);
}

void OpenFile::WriteAt(std::span<const std::string_view> pieces, off_t offset) const {
  std::vector<iovec> io;
  io.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    // Empty pieces are left out, so each entry still has bytes to write. The const_cast only suits
    // iovec's type; pwritev does not write to the memory.
    if (!piece.empty()) io.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  while (next < io.size()) {
    // The kernel refuses more than IOV_MAX entries in one call.
    const int count = static_cast<int>(std::min<size_t>(io.size() - next, IOV_MAX));
    const ssize_t w = ::pwritev(fd_, &io[next], count, offset);
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path_);
    }
    offset += static_cast<off_t>(w);
    // Pass the pieces written whole; a piece cut short goes on from where it stopped.
    auto left = static_cast<size_t>(w);
    while (next < io.size() && left >= io[next].iov_len) left -= io[next++].iov_len;
    // With pieces of 5 and 10 bytes and 8 written, the first is passed and left is 3: the second
    // goes on at its byte 3 with 7 to write.
    if (left > 0) {
      io[next].iov_base = static_cast<char*>(io[next].iov_base) + left;
      io[next].iov_len -= left;
    }
  }
}

void OpenFile::StartWriteback() const {
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void OpenFile::Sync() const {
  if (::fsync(fd_) != 0) ThrowFileError(errno, path_);
}

void OpenFile::SyncData() const {
  if (::fdatasync(fd_) != 0) ThrowFileError(errno, path_);
}

void OpenFile::Close() {
  // The holder is emptied before the close, so the destructor cannot close the same number again
  // when this throws.
  const int fd = Release();
  // Linux frees the descriptor even when close reports EINTR, so that is neither a failure nor a
  // reason to retry.
  if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, path_);
}

int OpenFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void WriteFully(int fd, const void* data, size_t size, off_t offset, const std::string& what) {
  int err = 0;
  WriteAsFarAsItGoes(fd, data, size, offset, err);
  if (err != 0) ThrowFileError(err, what);
}

size_t WriteAsFarAsItGoes(int fd, const void* data, size_t size, off_t offset, int& err) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  err = 0;
  while (done < size) {
    const ssize_t w = ::pwrite(fd, p + done, size - done, offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      // The bytes already written stay in the file; done tells the caller how many.
      err = errno;
      break;
    }
    done += static_cast<size_t>(w);
  }
  return done;
}

size_t ReadFully(int fd, void* data, size_t size, off_t offset, const std::string& what) {
  auto* p = static_cast<uint8_t*>(data);
  size_t got = 0;
  while (got < size) {
    const ssize_t r = ::pread(fd, p + got, size - got, offset + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, what);
    }
    // Zero bytes means the end of the file, and the shorter count is returned without an error.
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, directory);
  const int rc = ::fsync(fd);
  // Saved at once, since the close below may change errno.
  const int err = errno;
  ::close(fd);
  // EINVAL is let pass: it means that the file system cannot sync a folder.
  if (rc != 0 && err != EINVAL) ThrowFileError(err, directory);
}
