#include "golfdat/golfdat_io.h"

#include <memory>

#include "store/data_file.h"

std::string DefaultGolfDat() { return CompanionPath("GOLF.DAT", "GOLF.DAT"); }

std::string CompanionPath(const std::string& data_path, const std::string& name) {
  const size_t slash = data_path.rfind('/');
  const auto store = std::make_unique<Store>();
  store->directory = slash == std::string::npos ? "."
                     : slash == 0                ? "/"
                                                 : data_path.substr(0, slash);
  std::string path = DataPath(*store, name);
  if (path.rfind("./", 0) == 0 && slash == std::string::npos) path.erase(0, 2);
  return path;
}
