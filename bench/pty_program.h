#pragma once
// A program run on a pseudo-terminal of its own, whose output the benchmark reads as a
// terminal would receive it (every byte counted).
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class PtyProgram {
 public:
  // Starts the program in the folder on an 80 x 25 pseudo-terminal with TERM=xterm and
  // LANG=C.UTF-8. Throws std::runtime_error when it cannot.
  PtyProgram(const std::string& program, const std::string& folder)
      : PtyProgram(std::vector<std::string>{program}, folder) {}
  // The same with arguments: command[0] is the program.
  PtyProgram(const std::vector<std::string>& command, const std::string& folder);
  // Kills the program if it still runs and reaps it.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads output until done(everything read so far) holds; false on timeout or end of output.
  bool ReadUntil(const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds timeout);
  // Reads for the whole duration; the number of bytes that arrived.
  size_t ReadFor(std::chrono::milliseconds duration);
  // Reads until `quiet` passes with no output (or `limit` in all); the time the last byte
  // arrived, or nothing when none came. The bytes read are added to `bytes`.
  std::optional<std::chrono::steady_clock::time_point> ReadUpdate(std::chrono::milliseconds quiet,
                                                                  std::chrono::milliseconds limit,
                                                                  size_t& bytes);
  // Reads until the program has closed the terminal, then reaps it; its exit status, or -1.
  int WaitForExit(std::chrono::milliseconds timeout);
  // Types bytes at the terminal.
  void Send(const std::string& bytes);

  pid_t pid() const { return pid_; }
  // Everything the program has sent so far.
  const std::string& output() const { return output_; }
  // Reads until `text` arrives after the first `from` bytes of output; false on timeout.
  bool ReadUntilText(const std::string& text, size_t from, std::chrono::milliseconds timeout);

 private:
  // Reads what is there within timeout_ms; false once the program has closed the terminal.
  bool ReadSome(int timeout_ms, size_t& bytes);
  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  std::string output_;
};
