#include "golfdat/golf_dat_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/cp437.h"

namespace {

[[noreturn]] void Unreadable(const std::string& path, const std::string& why) {
  throw GolfDatUnreadable(path + ": " + why);
}

// Closes the descriptor on every way out.
struct FileDescriptor {
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

}  // namespace

std::string ReadGolfDat(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (file.fd < 0) Unreadable(path, std::strerror(errno));
  struct stat st{};
  if (::fstat(file.fd, &st) != 0) Unreadable(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Unreadable(path, "is a directory, not a GOLF.DAT file");
  if (!S_ISREG(st.st_mode)) Unreadable(path, "is not a regular file");
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      Unreadable(path, std::strerror(errno));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  if (bytes.empty()) Unreadable(path, "is empty: it holds no golfers");
  return bytes;
}

std::vector<GolferRecord> DecodeRecords(std::string_view bytes) {
  std::vector<GolferRecord> records;
  const size_t count = bytes.size() / layout::kRecordSize;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    RecordBytes raw{};
    std::memcpy(raw.data(), bytes.data() + i * layout::kRecordSize, raw.size());
    records.push_back(DecodeRecord(raw));
  }
  return records;
}

std::string FieldText(std::string_view cp437_field) {
  size_t n = cp437_field.size();
  while (n > 0 && cp437_field[n - 1] == ' ') --n;
  return Cp437ToUtf8(cp437_field.substr(0, n));
}
