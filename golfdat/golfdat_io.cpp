/*
 * Gives the local time as text and builds the paths of files beside a data file.
 */
#include "golfdat/golfdat_io.h"

#include <ctime>

#include "store/data_file.h"

std::string LocalTimeText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  // strftime returns the length written, or 0 when the result does not fit, which gives an empty
  // string.
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string DefaultGolfDat() { return CompanionPath("GOLF.DAT", "GOLF.DAT"); }

std::string CompanionPath(const std::string& data_path, const std::string& name) {
  const size_t slash = data_path.rfind('/');
  if (slash == std::string::npos) {
    const std::string path = PathInFolder(".", name);
    // A leading "./" is dropped, so a bare data_path gives a bare name.
    return path.rfind("./", 0) == 0 ? path.substr(2) : path;
  }
  return PathInFolder(slash == 0 ? "/" : data_path.substr(0, slash), name);
}
