#include "golfdat/golf_dat_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/open_file.h"
#include "text/cp437.h"
#include "text/trim.h"

namespace {

[[noreturn]] void Unreadable(const std::string& path, const std::string& why) {
  throw GolfDatUnreadable(path + ": " + why);
}

std::string ReadWhole(const std::string& path, const std::string& kind) {
  // Non-blocking, so that a pipe planted under the name is refused instead of waited on.
  const OpenFile file(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  struct stat st{};
  if (::fstat(file.fd(), &st) != 0) Unreadable(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Unreadable(path, "is a directory, not a " + kind);
  if (!S_ISREG(st.st_mode)) Unreadable(path, "is not a regular file");
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const size_t got = file.ReadAt(chunk, sizeof chunk, static_cast<off_t>(bytes.size()));
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes;
}

}  // namespace

std::string ReadGolfDat(const std::string& path) {
  // An empty file is no trouble: golf leaves one on its first start, a club with no golfers.
  return ReadRegularFile(path, false, "GOLF.DAT file");
}

std::string ReadRegularFile(const std::string& path, bool missing_is_empty,
                            const std::string& kind) {
  try {
    return ReadWhole(path, kind);
  } catch (const std::system_error& e) {
    if (e.code().value() == ENOENT && missing_is_empty) return {};
    // The store names the file and the reason just as the command does.
    throw GolfDatUnreadable(e.what());
  }
}

std::string FieldText(std::string_view cp437_field) {
  return Cp437ToUtf8(TrimTrailingBlanks(cp437_field));
}
