/*
 * Runs a child on a pseudo-terminal and gathers its output through the master side. The reading
 * methods all go through ReadSome, which appends to output_, so a search can start from an earlier
 * offset and bytes already read are not lost. The waits differ only in what ends them: a
 * condition, a silence, a fixed time or the closing of the terminal. WaitForExit sets reaped_,
 * which tells the destructor that no child is left to kill.
 */
#include "bench/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

PtyProgram::PtyProgram(const std::vector<std::string>& command, const std::string& folder) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The child leaves by _exit so that it does not run the parent's exit handlers or flush its
    // copied buffers. Codes 126 and 127 reach the caller through WaitForExit.
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("GOLF_PRINTER");
    execv(argv[0], argv.data());
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (!reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
}

bool PtyProgram::ReadSome(int timeout_ms, size_t& bytes) {
  pollfd fd{master_, POLLIN, 0};
  const int ready = poll(&fd, 1, timeout_ms);
  // A timeout also returns true with bytes unchanged; callers tell it from the end of output by
  // their own deadlines.
  if (ready <= 0) return true;
  char chunk[4096];
  const ssize_t n = read(master_, chunk, sizeof chunk);
  if (n > 0) {
    output_.append(chunk, static_cast<size_t>(n));
    bytes += static_cast<size_t>(n);
    return true;
  }
  // On Linux a read from the master fails with EIO once the other side is closed; an interrupted
  // read is merely tried again.
  return n < 0 && errno == EINTR;
}

bool PtyProgram::ReadUntil(const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  size_t bytes = 0;
  while (!done(output_)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (!ReadSome(static_cast<int>(left.count()), bytes)) return done(output_);
  }
  return true;
}

std::optional<std::chrono::steady_clock::time_point> PtyProgram::ReadUpdate(
    std::chrono::milliseconds quiet, std::chrono::milliseconds limit, size_t& bytes) {
  using std::chrono::steady_clock;
  std::optional<steady_clock::time_point> last;
  const auto deadline = steady_clock::now() + limit;
  for (;;) {
    // Each arrival moves the end: with quiet at 15 ms, a byte at 40 ms sets it to 55, and another
    // at 50 moves it to 65, but never past the deadline.
    const auto end = last ? std::min(*last + quiet, deadline) : deadline;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now());
    if (left.count() < 0) return last;
    const size_t before = bytes;
    // The cast drops fractions, so 0.4 ms left becomes 0; adding one makes poll wait instead of
    // spinning.
    if (!ReadSome(static_cast<int>(left.count()) + 1, bytes)) return last;
    if (bytes != before) last = steady_clock::now();
  }
}

bool PtyProgram::ReadUntilText(const std::string& text, size_t from,
                               std::chrono::milliseconds timeout) {
  return ReadUntil(
      [&](const std::string& output) {
        return output.size() > from && output.find(text, from) != std::string::npos;
      },
      timeout);
}

size_t PtyProgram::ReadFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  size_t bytes = 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()), bytes)) return bytes;
  }
}

int PtyProgram::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  size_t bytes = 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return -1;
    // Reading on until the terminal closes keeps the program from blocking on a full terminal
    // buffer before it can exit.
    if (!ReadSome(static_cast<int>(left.count()), bytes)) break;
  }
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  reaped_ = true;
  // Death by a signal is reported as in a shell: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void PtyProgram::Send(const std::string& bytes) {
  if (write(master_, bytes.data(), bytes.size()) < 0) throw std::runtime_error("write failed");
}
