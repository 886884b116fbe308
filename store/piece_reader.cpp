#include "store/piece_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/data_file_reader.h"

OpenFile OpenRegularFileToRead(const std::string& path, const std::string& kind) {
  try {
    // Non-blocking, so that a pipe planted under the name is refused instead of waited on.
    OpenFile file(path, O_RDONLY | O_NOCTTY | O_NONBLOCK);
    struct stat st{};
    if (::fstat(file.fd(), &st) != 0) throw GolfDatUnreadable(path + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw GolfDatUnreadable(path + ": is a directory, not a " + kind);
    if (!S_ISREG(st.st_mode)) throw GolfDatUnreadable(path + ": is not a regular file");
    return file;
  } catch (const std::system_error& e) {
    // OpenFile's message names the file and the reason.
    throw GolfDatUnreadable(e.what());
  }
}

PieceReader::PieceReader(const std::string& path, const std::string& kind)
    : file_(OpenRegularFileToRead(path, kind)) {}

bool PieceReader::Next(std::string& piece) {
  piece.resize(kPieceBytes);
  size_t got = 0;
  try {
    got = file_.ReadAt(piece.data(), piece.size(), static_cast<off_t>(offset_));
  } catch (const std::system_error& e) {
    throw GolfDatUnreadable(e.what());
  }
  offset_ += got;
  piece.resize(got);
  return got > 0;
}
