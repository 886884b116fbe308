#include "console/print_job.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "console/stop_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits for something to happen for at most ms (a signal ends the wait early).
void Pause(int fd, int ms) {
  pollfd out{fd, POLLOUT, 0};
  ::poll(&out, fd >= 0 ? 1 : 0, ms);
}

// Milliseconds since this process first saw the stop signal, or -1 while none has come. One
// moment for every wait, so that the graces do not add up.
long MsSinceStop() {
  static std::optional<Clock::time_point> seen;
  if (!StopWasRequested()) return -1;
  if (!seen) seen = Clock::now();
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *seen).count());
}

// An unlinked temporary file open for reading and appending; throws when it cannot be made.
int AnonymousFile() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/golf-printer-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_APPEND);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

PrintJob::PrintJob(const std::string& command) : errors_(AnonymousFile()) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    const int err = errno;
    ::close(errors_);
    throw std::system_error(err, std::generic_category());
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    ::close(errors_);
    throw std::system_error(err, std::generic_category());
  }
  if (pid == 0) {
    // The job reads the report and never writes on the terminal.
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(fds[0], STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(errors_, STDERR_FILENO);
    // The command gets the signals' ordinary meaning back.
    for (int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGXFSZ}) std::signal(s, SIG_DFL);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[0]);
  pid_ = pid;
  input_ = fds[1];
  // Writes never block, so that a stop signal is seen while the command is not reading.
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
}

PrintJob::~PrintJob() {
  Finish();
  ::close(errors_);
}

int PrintJob::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(input_, data.data(), data.size());
    if (n >= 0) {
      data.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (errno != EAGAIN && errno != EINTR) return errno;
    if (MsSinceStop() >= kJobGraceMs) return EINTR;
    Pause(input_, 100);
  }
  return 0;
}

int PrintJob::Finish() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  if (pid_ < 0) return -1;
  int status = 0;
  bool asked = false;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    const long elapsed = MsSinceStop();
    if (elapsed >= 2 * kJobGraceMs) {
      ::kill(pid_, SIGKILL);
    } else if (elapsed >= kJobGraceMs && !asked) {
      ::kill(pid_, SIGTERM);
      asked = true;
    }
    Pause(-1, 20);
  }
  pid_ = -1;
  return status;
}

std::string PrintJob::ErrorText() const {
  std::string text;
  char chunk[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(errors_, chunk, sizeof chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<size_t>(n));
    offset += n;
  }
  return text;
}
