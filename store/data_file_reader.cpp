#include "store/data_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/record_layout.h"

namespace {

constexpr size_t kPieceRecords = 256 * 1024 / layout::kRecordSize;

[[noreturn]] void Unreadable(const std::string& path, const std::string& why) {
  throw GolfDatUnreadable(path + ": " + why);
}

// The file opened read-only, refused at once unless it is a regular file. Failures of the
// open itself are std::system_error, naming the path.
OpenFile OpenRegularFile(const std::string& path, const std::string& kind) {
  // Non-blocking, so that a pipe planted under the name is refused instead of waited on.
  OpenFile file(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  struct stat st{};
  if (::fstat(file.fd(), &st) != 0) Unreadable(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Unreadable(path, "is a directory, not a " + kind);
  if (!S_ISREG(st.st_mode)) Unreadable(path, "is not a regular file");
  return file;
}

OpenFile OpenGolfDat(const std::string& path) {
  try {
    return OpenRegularFile(path, "GOLF.DAT file");
  } catch (const std::system_error& e) {
    // OpenFile's message names the file and the reason, as Unreadable's does.
    throw GolfDatUnreadable(e.what());
  }
}

std::string ReadWhole(const std::string& path, const std::string& kind) {
  const OpenFile file = OpenRegularFile(path, kind);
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

GolfDatReader::GolfDatReader(const std::string& path) : file_(OpenGolfDat(path)) {}

bool GolfDatReader::Next(std::string& piece) {
  piece.assign(carry_);  // the caller's buffer is reused, so memory stays one piece
  carry_.clear();
  const size_t want = kPieceRecords * layout::kRecordSize;
  const size_t have = piece.size();
  piece.resize(want);
  size_t got = 0;
  try {
    got = file_.ReadAt(piece.data() + have, want - have, static_cast<off_t>(offset_));
  } catch (const std::system_error& e) {
    throw GolfDatUnreadable(e.what());
  }
  offset_ += got;
  ended_ = got < want - have;
  piece.resize(have + got);
  const size_t whole = piece.size() - piece.size() % layout::kRecordSize;
  carry_.assign(piece, whole, std::string::npos);
  piece.resize(whole);
  return !piece.empty();
}

uint64_t GolfDatReader::Length() const {
  if (ended_) return offset_;
  struct stat st{};
  if (::fstat(file_.fd(), &st) != 0) return offset_;
  return std::max(offset_, static_cast<uint64_t>(st.st_size));
}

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
    // OpenFile's message names the file and the reason, as Unreadable's does.
    throw GolfDatUnreadable(e.what());
  }
}
