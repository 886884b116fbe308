/*
 * Finds the process that holds an flock on an open file. fstat gives the device numbers and inode,
 * these pick a line of /proc/locks, and the process id in that line leads to the comm and cmdline
 * files that give the name. A refusal by the system is not an error here: a failed fstat or an
 * unmatched table gives an empty holder, and an unreadable /proc file reads as empty text.
 */
#include "store/lock_holder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The whole of a /proc file (they report no size), or nothing when it cannot be read.
std::string ReadProcFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // A read error ends the loop like the end of the file, and what was read so far is returned.
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return text;
}

std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // Bytes above 127 become '?' whether char is signed or not: they are then either below 32 or
    // above 126.
    if (c < 32 || c > 126) c = '?';
  }
  return shown;
}

bool IsCommandWord(std::string_view word) {
  if (word.empty() || word.size() > 20) return false;
  for (const char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

}  // namespace

std::string LockHolder::Named(std::string_view unknown) const {
  if (program.empty()) return std::string(unknown);
  return pid > 0 ? program + " (pid " + std::to_string(pid) + ")" : program;
}

int FlockHolderPid(std::string_view locks, unsigned dev_major, unsigned dev_minor,
                   ino_t inode) {
  while (!locks.empty()) {
    // find gives npos for a last line without LF; the minimum turns that into the end of the text.
    const size_t line_end = std::min(locks.find('\n'), locks.size());
    std::string_view line = locks.substr(0, line_end);
    locks.remove_prefix(std::min(line_end + 1, locks.size()));
    // "1: FLOCK  ADVISORY  WRITE 4242 fe:01:1234567 0 EOF"; a waiter's has "->" after the
    // number. Read with plain string views: the program links no stream library for it.
    std::string_view words[6];
    size_t count = 0;
    while (count < 6) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      line.remove_prefix(start);
      const size_t stop = std::min(line.find_first_of(" \t"), line.size());
      words[count++] = line.substr(0, stop);
      line.remove_prefix(stop);
    }
    // In a waiter's line "->" is the second word, so this comparison skips it too.
    if (count < 6 || words[1] != "FLOCK") continue;
    const std::string where(words[5]), id(words[4]);
    unsigned major = 0, minor = 0;
    unsigned long long file = 0;
    char end = 0;
    // The device numbers are hexadecimal, the inode decimal. The extra %c catches trailing text:
    // "fe:01:1234567" converts three values, "fe:01:1234567x" four, and is passed over.
    if (std::sscanf(where.c_str(), "%x:%x:%llu%c", &major, &minor, &file, &end) != 3) continue;
    if (major != dev_major || minor != dev_minor || file != inode) continue;
    char* rest = nullptr;
    const long pid = std::strtol(id.c_str(), &rest, 10);
    // The first line that matches the file decides, even when its process id is unusable and gives
    // 0.
    return *rest == '\0' && pid > 0 && pid <= 0x7fffffff ? static_cast<int>(pid) : 0;
  }
  return 0;
}

std::string ProgramName(std::string_view comm, std::string_view cmdline) {
  if (!comm.empty() && comm.back() == '\n') comm.remove_suffix(1);
  std::string name = Printable(comm);
  if (name != "golfdat") return name;
  const size_t first_end = cmdline.find('\0');
  if (first_end == std::string_view::npos) return name;
  // The arguments are separated by NUL: "golfdat\0restore\0" leaves "restore" as the command.
  std::string_view command = cmdline.substr(first_end + 1);
  command = command.substr(0, command.find('\0'));
  return IsCommandWord(command) ? name + " " + std::string(command) : name;
}

LockHolder FindLockHolder(int fd) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return {};
  const int pid = FlockHolderPid(ReadProcFile("/proc/locks"), major(st.st_dev),
                                 minor(st.st_dev), st.st_ino);
  if (pid == 0) return {};
  const std::string proc = "/proc/" + std::to_string(pid);
  LockHolder holder;
  // If the process has ended by now, comm reads as empty and Named falls back to the caller's
  // text, though pid is set.
  holder.program = ProgramName(ReadProcFile(proc + "/comm"), ReadProcFile(proc + "/cmdline"));
  holder.pid = pid;
  return holder;
}
