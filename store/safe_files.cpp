#include "store/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

class UnsafeFileErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "unsafe file"; }
  std::string message(int value) const override {
    switch (value) {
      case ELOOP:
        return "is a symbolic link, which golf does not follow there";
      case EMLINK:
        return "is a hard link to a file with another name, which golf leaves alone";
      case EISDIR:
        return "is a folder, not a file";
      case ENOENT:
        return "is a symbolic link that leads to no file";
      default:
        return "is not a regular file";
    }
  }
};

int KindOf(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (st.st_nlink > 1) return EMLINK;
  return 0;
}

// Opens the file as it is, or creates it exclusively when there is none; made tells which.
OpenFile OpenOrCreate(const std::string& path, int flags, bool& made) {
  made = false;
  try {
    return OpenFile(path, flags);
  } catch (const std::system_error& e) {
    if (e.code().value() != ENOENT) throw;
  }
  made = true;
  return OpenFile(path, flags | O_CREAT | O_EXCL);
}

}  // namespace

const std::error_category& UnsafeFileCategory() {
  static const UnsafeFileErrorCategory category;
  return category;
}

int UnsafeFileKind(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return KindOf(st);
}

void ThrowUnsafeFile(int kind, const std::string& path) {
  throw std::system_error(kind, UnsafeFileCategory(), path);
}

namespace {

// Opens the plain file of one name at the path for appending with the access mode given
// (O_RDWR or O_WRONLY), creating it when missing; the checks of OpenAppendFile.
OpenFile OpenSafeAppend(const std::string& path, int access, bool* created) {
  // What is found is refused before it is opened (opening a device can do something); the
  // open itself follows no link and waits on no pipe, and what it opened is checked again.
  // A missing file is created exclusively, so that nothing planted meanwhile is taken.
  if (const int kind = UnsafeFileKind(path); kind != 0) ThrowUnsafeFile(kind, path);
  const int flags = access | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  bool made = false;
  OpenFile file = [&] {
    try {
      return OpenOrCreate(path, flags, made);
    } catch (const std::system_error& e) {
      if (e.code().value() == ELOOP) ThrowUnsafeFile(ELOOP, path);
      throw;
    }
  }();
  if (created) *created = made;
  struct stat st{};
  if (::fstat(file.fd(), &st) != 0) ThrowFileError(errno, path);
  if (const int kind = KindOf(st); kind != 0) ThrowUnsafeFile(kind, path);
  const int now = ::fcntl(file.fd(), F_GETFL);
  if (now < 0 || ::fcntl(file.fd(), F_SETFL, now & ~O_NONBLOCK) != 0) {
    ThrowFileError(errno, path);
  }
  return file;
}

}  // namespace

OpenFile OpenAppendFile(const std::string& path, bool* created) {
  try {
    return OpenSafeAppend(path, O_RDWR, created);
  } catch (const std::system_error& e) {
    // A file the user may write but not read is still appended to, only unread.
    if (e.code() != std::error_code(EACCES, std::generic_category())) throw;
    return OpenSafeAppend(path, O_WRONLY, created);
  }
}

OpenFile OpenReportFile(const std::string& path) { return OpenSafeAppend(path, O_WRONLY, nullptr); }

OpenFile CreateFreshFile(const std::string& path, mode_t mode) {
  if (UnsafeFileKind(path) == EISDIR) ThrowUnsafeFile(EISDIR, path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, path);
  return OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, mode);
}

void AppendLines(OpenFile& file, std::string_view line_end, std::vector<std::string_view> pieces,
                 const std::function<void()>& written) {
  const off_t old_size = file.Size();
  try {
    // A file opened write-only cannot be looked at: its last line is taken as whole.
    const int access = ::fcntl(file.fd(), F_GETFL) & O_ACCMODE;
    if (old_size > 0 && access != O_WRONLY) {
      char last = 0;
      if (file.ReadAt(&last, 1, old_size - 1) != 1) ThrowFileError(EIO, file.path());
      if (last != '\n') pieces.insert(pieces.begin(), line_end);
    }
    file.WriteAt(pieces, old_size);
    if (written) written();
    file.Sync();
    file.Close();
  } catch (...) {
    if (file.fd() >= 0 && ::ftruncate(file.fd(), old_size) == 0) ::fsync(file.fd());
    throw;
  }
}
