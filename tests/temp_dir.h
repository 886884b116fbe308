/*
 * Gives a test a folder of its own that lives as long as its TempDir object, and two functions
 * that read and write whole files as raw bytes.
 */
#pragma once
// A temporary folder for a test and the whole content of a file.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/golf-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() { Remove(path_); }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  static void Remove(const std::string& path) {
    // Contents go first, since rmdir removes only an empty folder.
    if (DIR* dir = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string child = path + "/" + name;
        struct stat st{};
        // lstat does not follow links, so a link to a folder is unlinked and its target is left
        // alone.
        if (::lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
          ::chmod(child.c_str(), 0700);
          Remove(child);
        } else {
          ::unlink(child.c_str());
        }
      }
      ::closedir(dir);
    }
    ::rmdir(path.c_str());
  }
  std::string path_;
};

// A file that is missing gives an empty string, not an error.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
