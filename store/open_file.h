#pragma once
// The store's one way to fail on a file and its one holder of a file descriptor.
#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Throws std::system_error carrying err, naming what failed.
[[noreturn]] void ThrowFileError(int err, const std::string& what);

// A file descriptor opened on a path (close-on-exec) and closed when it goes out of scope.
// Every failure throws std::system_error naming the path.
class OpenFile {
 public:
  // Opens the path with the flags, creating it with the mode (less the umask) where the
  // flags ask for it.
  OpenFile(const std::string& path, int flags, mode_t mode = 0644);
  // Takes over a descriptor already open on the path.
  OpenFile(int fd, std::string path) : path_(std::move(path)), fd_(fd) {}
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // Takes the other holder's descriptor; the other is then empty.
  OpenFile(OpenFile&& other) noexcept : path_(std::move(other.path_)), fd_(other.Release()) {}

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // The length of the file.
  off_t Size() const;
  // Fills size bytes from offset on, retrying short reads; returns how many it got (fewer
  // only at the end of the file).
  size_t ReadAt(void* data, size_t size, off_t offset) const;
  // Writes all of data at offset, retrying short writes.
  void WriteAt(const void* data, size_t size, off_t offset) const;
  // Writes the pieces one after the other from offset on, many pieces a call.
  void WriteAt(std::span<const std::string_view> pieces, off_t offset) const;
  // Starts writing what was written out to the disk without waiting for it, so that a Sync
  // of this or another file later has less to wait for. Only a hint: it never fails.
  void StartWriteback() const;
  // fsync: what was written is on disk.
  void Sync() const;
  // fdatasync: the data written is on disk.
  void SyncData() const;
  // Closes the descriptor at once, reporting a failure; the holder is then empty.
  void Close();
  // Gives the descriptor up to the caller; the holder is then empty.
  int Release();

 private:
  std::string path_;
  int fd_ = -1;
};

// Writes all of data at offset, retrying short writes; throws on failure, naming what was
// written.
void WriteFully(int fd, const void* data, size_t size, off_t offset, const std::string& what);
// As WriteFully, but a failure is returned rather than thrown: the number of bytes that went
// to the file, with err set to the failure's errno (0 when all of data was written).
size_t WriteAsFarAsItGoes(int fd, const void* data, size_t size, off_t offset, int& err);
// Reads up to size bytes from offset on, retrying short reads; returns how many it got.
size_t ReadFully(int fd, void* data, size_t size, off_t offset, const std::string& what);
// fsync of the folder, so that a rename or a new file survives a power loss.
void SyncDirectory(const std::string& directory);
