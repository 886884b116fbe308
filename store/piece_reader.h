#pragma once
// A file read from its start to its end in pieces of a fixed size, so that a file of any size
// takes small, fixed memory: the CSV files golfdat imports.
#include <cstdint>
#include <string>

#include "store/open_file.h"

// The file opened read-only and never waiting, refused at once unless it is a regular file:
// throws GolfDatUnreadable naming the path for a folder ("is a directory, not a " + kind),
// a pipe or a device ("is not a regular file") and a file that cannot be opened.
OpenFile OpenRegularFileToRead(const std::string& path, const std::string& kind);

// A regular file read a piece at a time.
class PieceReader {
 public:
  // The most bytes one piece holds.
  static constexpr size_t kPieceBytes = 64 * 1024;
  // Opens the file as OpenRegularFileToRead does; kind names what was expected ("CSV file").
  PieceReader(const std::string& path, const std::string& kind);

  // The next piece of the file in `piece` (its old content replaced); false at the end.
  // Throws GolfDatUnreadable when the file cannot be read.
  bool Next(std::string& piece);

 private:
  OpenFile file_;
  uint64_t offset_ = 0;
};
