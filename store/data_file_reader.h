#pragma once
// Files read without writing them, as golfdat reads them: GOLF.DAT in pieces of whole
// records (export, check), so that a file of any size takes small, fixed memory, and the
// smaller files (DELETED.DTA, GOLF.LOG, a CSV file) whole; DecodeRecords cuts GOLF.DAT's
// bytes into records.
#include <cstdint>
#include <stdexcept>
#include <string>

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

// The whole content of the file (none for an empty one). Throws GolfDatUnreadable for a
// missing or unreadable file and for a directory. Opens it read-only.
std::string ReadGolfDat(const std::string& path);
// The whole content of a regular file, opened read-only; a missing file reads as no bytes
// when missing_is_empty. Throws GolfDatUnreadable otherwise, and for anything that is not a
// regular file (a folder, a pipe, a device); kind names what was expected ("CSV file").
std::string ReadRegularFile(const std::string& path, bool missing_is_empty,
                            const std::string& kind);
