/*
 * Reads data files without changing them: fixed-width records in pieces that end on a record
 * boundary, text by lines in either direction, or a whole file into one string. Every open goes
 * through one check that admits only regular files. Failures to open or read arrive as
 * std::system_error and leave as GolfDatUnreadable, except where a missing file may count as
 * empty. Both readers keep their place between calls of Next, so one reader serves one pass over
 * its file.
 */
#include "store/data_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/data_file.h"
#include "store/record_layout.h"
#include "store/store.h"

namespace {

// The division rounds down to 1224 records, so a piece is 261936 bytes and never ends inside a
// record unless the file does.
constexpr size_t kPieceRecords = 256 * 1024 / layout::kRecordSize;
constexpr size_t kLinePiece = 64 * 1024;

[[noreturn]] void Unreadable(const std::string& path, const std::string& why) {
  throw GolfDatUnreadable(path + ": " + why);
}

// GolfDatUnreadable is not a std::system_error, so the refusal of a folder or pipe passes through
// this catch with its own message.
OpenFile OpenGolfDat(const std::string& path) {
  try {
    return OpenRegularFile(path, "GOLF.DAT file");
  } catch (const std::system_error& e) {
    // OpenFile's message names the file and the reason, as Unreadable's does.
    throw GolfDatUnreadable(e.what());
  }
}

// Lets std::system_error through unchanged, because ReadRegularFile needs its code to tell a
// missing file from other failures.
std::string ReadWhole(const std::string& path, const std::string& kind) {
  const OpenFile file = OpenRegularFile(path, kind);
  std::string bytes;
  char chunk[65536];
  for (;;) {
    // The bytes gathered so far are also the offset of the next read, so a short read loses
    // nothing; only a read of 0 bytes ends the loop.
    const size_t got = file.ReadAt(chunk, sizeof chunk, static_cast<off_t>(bytes.size()));
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes;
}

}  // namespace

OpenFile OpenRegularFile(const std::string& path, const std::string& kind) {
  // Non-blocking, so that a pipe planted under the name is refused instead of waited on.
  OpenFile file(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  struct stat st{};
  // The check is made on the open descriptor, not the path, so it holds for the very file that
  // will be read even if the name is given to another one meanwhile.
  if (::fstat(file.fd(), &st) != 0) Unreadable(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) Unreadable(path, "is a directory, not a " + kind);
  if (!S_ISREG(st.st_mode)) Unreadable(path, "is not a regular file");
  return file;
}

GolfDatReader::GolfDatReader(const std::string& path) : file_(OpenGolfDat(path)) {}

// Puts the carried bytes first, fills up the piece from the file, then moves what follows the last
// whole record back to carry_. For a file of 500 bytes the first call gives 428 bytes (2 records)
// and carries 72; the second reads nothing, carries the same 72 again and returns false, which
// leaves them for stray().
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
  // A count below what was asked for is taken as the end of the file; Length() then relies on
  // offset_ alone.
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
  // The file may have grown or shrunk since it was opened, so the length is never told as less
  // than what was already read.
  return std::max(offset_, static_cast<uint64_t>(st.st_size));
}

std::vector<GolferRecord> ReadWholeRecords(const std::string& path, bool missing_is_empty) {
  // Only ENOENT counts as missing; after any other failure the open below is tried and reports its
  // own reason.
  if (missing_is_empty && ::access(path.c_str(), F_OK) != 0 && errno == ENOENT) return {};
  GolfDatReader reader(path);
  std::vector<GolferRecord> golfers;
  std::string piece;
  while (reader.Next(piece)) {
    const std::vector<GolferRecord> records = DecodeRecords(piece);
    golfers.insert(golfers.end(), records.begin(), records.end());
    // golf holds no more than kMaxRecords: a larger file is none of its, and is not read on.
    if (golfers.size() > static_cast<size_t>(kMaxRecords)) {
      Unreadable(path, "holds more than " + std::to_string(kMaxRecords) +
                           " records, more than golf takes; nothing done (golfdat check tells "
                           "more)");
    }
  }
  // stray() means something only once Next has returned false, so this test must follow the loop.
  if (const size_t stray = reader.stray(); stray != 0) {
    Unreadable(path, std::to_string(stray) + (stray == 1 ? " byte" : " bytes") + " after record " +
                         std::to_string(golfers.size()) +
                         " make no whole 214-byte record; nothing done (golfdat check tells more)");
  }
  return golfers;
}

LineReader::LineReader(const std::string& path, const std::string& kind, bool missing_is_empty,
                       Direction direction)
    : direction_(direction) {
  try {
    file_.emplace(OpenRegularFile(path, kind));
  } catch (const std::system_error& e) {
    // Only a file not there yet reads as none; a folder not there is a wrong name.
    struct stat folder{};
    const bool in_folder = ::stat(FolderOf(path).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
    // The code was stored in the exception, so the stat call above, which may change errno, does
    // not disturb it.
    if (e.code().value() != ENOENT || !missing_is_empty || !in_folder) {
      throw GolfDatUnreadable(e.what());
    }
    ended_ = true;
    return;
  }
  if (direction_ == Direction::kForward) return;
  struct stat st{};
  if (::fstat(file_->fd(), &st) != 0) Unreadable(path, std::strerror(errno));
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  ended_ = size == 0;
  if (ended_) return;
  // Starts with the last 64 KiB: a file of 100000 bytes is read from 34464, a shorter one from 0.
  ReadPiece(size - std::min<uint64_t>(size, kLinePiece), kLinePiece);
  at_ = piece_.size();
  if (at_ > 0 && piece_[at_ - 1] == '\n') --at_;  // the LF that ends the last line
}

bool LineReader::Next(std::string& line) {
  line.clear();
  cut_ = false;
  if (ended_) return false;
  return direction_ == Direction::kForward ? NextForward(line) : NextBackward(line);
}

// A line may run over several pieces: each round adds what this piece holds of it, until an LF or
// the end of the file. The flag tells an empty line, which has an LF, from the end, where no byte
// is left.
bool LineReader::NextForward(std::string& line) {
  bool any = false;  // a byte of the line was seen
  for (;;) {
    if (at_ == piece_.size()) {
      ReadPiece(piece_start_ + piece_.size(), kLinePiece);
      at_ = 0;
      if (piece_.empty()) {
        ended_ = true;
        return any;
      }
    }
    // Set in the first round only, since later rounds continue the same line from another piece.
    if (!any) line_start_ = piece_start_ + at_;
    any = true;
    const size_t lf = piece_.find('\n', at_);
    const size_t end = lf == std::string::npos ? piece_.size() : lf;
    Keep(line, std::string_view(piece_).substr(at_, end - at_));
    at_ = end;
    if (lf != std::string::npos) {
      ++at_;
      return true;
    }
  }
}

// Looks for the LF before the line and prepends earlier pieces until it finds one or reaches the
// start of the file. With "a\nb\n", at_ starts at 3; the LF at 1 gives "b" with line_start_ 2,
// then at_ is 1 and "a" is the last line.
bool LineReader::NextBackward(std::string& line) {
  for (;;) {
    const size_t lf = at_ == 0 ? std::string::npos : piece_.rfind('\n', at_ - 1);
    const size_t from = lf == std::string::npos ? 0 : lf + 1;
    Keep(line, std::string_view(piece_).substr(from, at_ - from));
    if (lf != std::string::npos || piece_start_ == 0) {
      line_start_ = piece_start_ + from;
      at_ = from == 0 ? 0 : lf;
      ended_ = lf == std::string::npos;
      return true;
    }
    const uint64_t end = piece_start_;
    const size_t size = static_cast<size_t>(std::min<uint64_t>(end, kLinePiece));
    ReadPiece(end - size, size);
    // With fewer bytes than asked for, at_ would point past the piece and the line would be joined
    // across a gap.
    if (piece_.size() != size) Unreadable(file_->path(), "became shorter while it was read");
    at_ = size;
  }
}

void LineReader::ReadPiece(uint64_t start, size_t size) {
  piece_.resize(size);
  try {
    piece_.resize(file_->ReadAt(piece_.data(), size, static_cast<off_t>(start)));
  } catch (const std::system_error& e) {
    throw GolfDatUnreadable(e.what());
  }
  piece_start_ = start;
}

// Cutting only limits what is stored; the callers still go on to the LF, so the next line starts
// in the right place. With 65000 bytes held there is room for 536 more. Forwards the start of an
// overlong line is kept, backwards its end.
void LineReader::Keep(std::string& line, std::string_view bytes) {
  const size_t room = kMaxLineBytes - std::min(line.size(), kMaxLineBytes);
  if (bytes.size() > room) cut_ = true;
  if (direction_ == Direction::kForward) {
    line.append(bytes.substr(0, room));
  } else {
    const std::string_view last = bytes.substr(bytes.size() - std::min(room, bytes.size()));
    line.insert(0, last.data(), last.size());
  }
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
