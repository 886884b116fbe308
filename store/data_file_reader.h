#pragma once
// Files read without writing them, as golfdat reads them: GOLF.DAT in pieces of whole
// records, and the text files (DELETED.DTA, GOLF.LOG) a line at a time, forwards or
// backwards, so that a file of any size takes small, fixed memory; a CSV file whole.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/golfer_record.h"
#include "store/open_file.h"

// A file that cannot be examined at all: what() is one line naming the file and why.
class GolfDatUnreadable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A GOLF.DAT read from its start to its end, a piece at a time.
class GolfDatReader {
 public:
  // Opens the file read-only, never waiting: a pipe, a device or a folder is refused at once.
  // Throws GolfDatUnreadable for those and for a file that cannot be opened.
  explicit GolfDatReader(const std::string& path);

  // The next piece of the file, a whole number of records (at most 256 KiB); false at the
  // end. Throws GolfDatUnreadable when the file cannot be read.
  bool Next(std::string& piece);
  // The bytes read so far; at the end, the length of the file.
  uint64_t bytes_read() const { return offset_; }
  // The length of the file: what was read once the end is reached, else what the file
  // system tells, whichever is larger.
  uint64_t Length() const;
  // At the end: the bytes after the last whole record.
  size_t stray() const { return carry_.size(); }

 private:
  OpenFile file_;
  uint64_t offset_ = 0;
  bool ended_ = false;
  std::string carry_;  // the start of a record the last piece cut
};

// The records of a GOLF.DAT, read in pieces; a missing file holds none when missing_is_empty.
// Throws GolfDatUnreadable as GolfDatReader does, for bytes after the last whole record,
// which a command that shows or rewrites the golfers would otherwise pass over or drop, and
// for more than kMaxRecords records (read no further), which golf never holds.
std::vector<GolferRecord> ReadWholeRecords(const std::string& path, bool missing_is_empty);

// The longest line a LineReader gives whole, far beyond any line golf writes.
inline constexpr size_t kMaxLineBytes = 64 * 1024;

// A text file read a line at a time in pieces, from its first line to its last or, with
// kBackward, from its last to its first. Lines end at LF; a last line without one counts,
// and an LF that ends the file starts no empty line after it.
class LineReader {
 public:
  enum class Direction { kForward, kBackward };
  // Opens the file read-only, never waiting, as GolfDatReader does; kind names what was
  // expected ("GOLF.LOG file"). A file missing from a folder that is there reads as no
  // lines when missing_is_empty (missing() tells). Throws GolfDatUnreadable otherwise.
  LineReader(const std::string& path, const std::string& kind, bool missing_is_empty,
             Direction direction = Direction::kForward);

  // The next line in `line`, without its LF; false at the end. A line longer than
  // kMaxLineBytes is cut to that many of its bytes (cut() tells). Throws GolfDatUnreadable
  // when the file cannot be read.
  bool Next(std::string& line);
  // Whether the file was missing.
  bool missing() const { return !file_; }
  // Whether the last line given was cut.
  bool cut() const { return cut_; }
  // Where the last line given starts in the file, in bytes.
  uint64_t line_start() const { return line_start_; }

 private:
  bool NextForward(std::string& line);
  bool NextBackward(std::string& line);
  // Reads the piece of the file from `start`, `size` bytes long (fewer at its end).
  void ReadPiece(uint64_t start, size_t size);
  // Adds the bytes to the line, after (forwards) or before (backwards) what it holds, as
  // far as kMaxLineBytes.
  void Keep(std::string& line, std::string_view bytes);

  std::optional<OpenFile> file_;
  Direction direction_;
  std::string piece_;        // the bytes of the file from piece_start_ on
  uint64_t piece_start_ = 0;
  size_t at_ = 0;            // in the piece: forwards the next byte, backwards the end of the next line
  bool ended_ = false;       // no more lines
  bool cut_ = false;
  uint64_t line_start_ = 0;
};

// The file opened read-only and never waiting (a pipe planted under the name is refused, not
// waited on). Throws GolfDatUnreadable naming the path for a folder ("is a directory, not a "
// + kind), a pipe or a device, and std::system_error when it cannot be opened.
OpenFile OpenRegularFile(const std::string& path, const std::string& kind);
// The whole content of a regular file, opened read-only; a missing file reads as no bytes
// when missing_is_empty. Throws GolfDatUnreadable otherwise, and for anything that is not a
// regular file (a folder, a pipe, a device); kind names what was expected ("CSV file").
std::string ReadRegularFile(const std::string& path, bool missing_is_empty,
                            const std::string& kind);
