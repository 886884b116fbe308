#include "golfdat/golfdat_io.h"

#include "store/data_file.h"

std::string DefaultGolfDat() { return CompanionPath("GOLF.DAT", "GOLF.DAT"); }

std::string CompanionPath(const std::string& data_path, const std::string& name) {
  const size_t slash = data_path.rfind('/');
  if (slash == std::string::npos) {
    const std::string path = PathInFolder(".", name);
    return path.rfind("./", 0) == 0 ? path.substr(2) : path;
  }
  return PathInFolder(slash == 0 ? "/" : data_path.substr(0, slash), name);
}
