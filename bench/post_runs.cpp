// golfdat post of a sheet of 1000 golfers' scores, beside the replacement floor (the new
// GOLF.DAT written, synced, renamed over the old and the folder synced) and that floor with
// the journal's synced lines added, turn about so that the machine's load falls on all alike.
// The post is timed as the secretary waits for it (the built golfdat, started afresh) and in
// this process (without the start of a program).
//
//   golf_post_bench [rounds]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "bench/golfer_file.h"
#include "bench/runs.h"
#include "golfdat/golfdat_command.h"
#include "store/golfer_record.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGolfers = 1000;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ReadBytes(const std::string& path) {
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("cannot open " + path);
  std::string bytes;
  char chunk[65536];
  for (ssize_t n; (n = read(in, chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(in);
  return bytes;
}

// The bytes written to a new file at the path (appended when `append`) and synced.
void WriteSynced(const std::string& path, const std::string& bytes, bool append = false) {
  const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC),
                       0644);
  if (out < 0 || write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      fsync(out) != 0 || close(out) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
}

// The replacement floor with the journal's lines of the post then appended to GOLF.LOG and
// synced, the least a post that a stop cannot tear does.
double JournalFloor(const std::string& folder, const std::string& journal) {
  const auto start = Clock::now();
  ReplacementFloor(folder);
  WriteSynced(folder + "/GOLF.LOG", journal, true);
  return MsSince(start);
}

// A sheet with a score for every golfer of the file, at the course rating 71 or 72.
std::string Sheet(const std::string& data) {
  std::string sheet = "KeyName,Score,CourseRating\r\n";
  int n = 0;
  for (const GolferRecord& g : DecodeRecords(data)) {
    std::string key;
    for (const char c : g.KeyName.Trimmed()) key += c == '"' ? "\"\"" : std::string(1, c);
    sheet += "\"" + key + "\"," + std::to_string(75 + n % 30) + "," + (n % 3 ? "71" : "72") +
             "\r\n";
    ++n;
  }
  return sheet;
}

// The built golfdat posting the sheet in the folder, its output thrown away; milliseconds.
double PostByProgram(const std::string& folder) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    execl(GOLFDAT_BINARY, GOLFDAT_BINARY, "post", "medal.csv", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("golfdat post did not end well");
  }
  return MsSince(start);
}

// The post in this process; milliseconds.
double PostInProcess(const std::string& folder) {
  std::ostringstream out, err;
  const auto start = Clock::now();
  const int status = RunGolfdat({"post", folder + "/medal.csv", "--file", folder + "/GOLF.DAT"},
                                out, err);
  const double ms = MsSince(start);
  if (status != 0) throw std::runtime_error("post in process: " + err.str());
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  // Beside the build, not in /tmp, which may be memory.
  char pattern[] = "golf-post-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string data_path = folder + "/GOLF.DAT", journal_path = folder + "/GOLF.LOG";
  int status = 0;
  try {
    WriteGolfers(data_path, kGolfers);
    const std::string old = ReadBytes(data_path);
    WriteSynced(folder + "/medal.csv", Sheet(old));
    // What a post makes of the sheet, for the floors to write.
    PostByProgram(folder);
    const std::string posted = ReadBytes(data_path), journal = ReadBytes(journal_path);
    Samples by_program, in_process, floor, floor_with_journal;
    // Each run from the folder before the post; the floors write the posted file again.
    const auto fresh = [&](const std::string& data) {
      WriteSynced(data_path, data);
      unlink(journal_path.c_str());
    };
    for (int r = 0; r < rounds; ++r) {
      fresh(old);
      by_program.Add(PostByProgram(folder));
      fresh(old);
      in_process.Add(PostInProcess(folder));
      fresh(posted);
      floor.Add(ReplacementFloor(folder));
      fresh(posted);
      floor_with_journal.Add(JournalFloor(folder, journal));
    }
    std::printf("golfdat post of a sheet of %d golfers' scores, median (quartiles) of %d runs:\n",
                kGolfers, rounds);
    PrintFigure("post (golfdat started) / replacement", by_program, floor, "ms", 0);
    PrintFigure("post (golfdat started) / with journal", by_program, floor_with_journal, "ms", 0);
    PrintFigure("post (in process) / replacement", in_process, floor, "ms", 0);
    PrintFigure("post (in process) / with journal", in_process, floor_with_journal, "ms", 0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_post_bench: %s\n", e.what());
    status = 1;
  }
  std::system(("rm -rf '" + folder + "'").c_str());
  return status;
}
