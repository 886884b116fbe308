/*
 * Reads a file from front to back in pieces, turning a std::system_error from the opening or the
 * reading into GolfDatUnreadable.
 */
#include "store/piece_reader.h"

#include <system_error>

#include "store/data_file_reader.h"

OpenFile OpenRegularFileToRead(const std::string& path, const std::string& kind) {
  try {
    return OpenRegularFile(path, kind);
  } catch (const std::system_error& e) {
    // OpenFile's message names the file and the reason.
    throw GolfDatUnreadable(e.what());
  }
}

PieceReader::PieceReader(const std::string& path, const std::string& kind)
    : file_(OpenRegularFileToRead(path, kind)) {}

bool PieceReader::Next(std::string& piece) {
  // The last call may have left the string shorter, so it is brought back to full size.
  piece.resize(kPieceBytes);
  size_t got = 0;
  try {
    got = file_.ReadAt(piece.data(), piece.size(), static_cast<off_t>(offset_));
  } catch (const std::system_error& e) {
    throw GolfDatUnreadable(e.what());
  }
  offset_ += got;
  // Cut to what was read; at the end of the file the piece is empty.
  piece.resize(got);
  return got > 0;
}
