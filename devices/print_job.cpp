#include "devices/print_job.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <initializer_list>
#include <optional>
#include <system_error>

#include "devices/stop_signals.h"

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

// A file in memory, of kErrorTextRoom bytes that cannot grow, for the command's standard
// error: no folder is needed for it, and a command that writes more than the room has its
// further writes refused at once instead of waiting. -1 (errno set) when it cannot be made.
int ErrorTextFile() {
  const int fd = ::memfd_create("golf-printer-errors", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (::ftruncate(fd, kErrorTextRoom) != 0 ||
      ::fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

PrintJob::PrintJob(const std::string& command) : errors_(ErrorTextFile()) {
  if (errors_ < 0) {
    lost_errors_ = "golf could not keep the printer command's error output (" +
                   std::generic_category().message(errno) + ")\n";
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    const int err = errno;
    if (errors_ >= 0) ::close(errors_);
    throw std::system_error(err, std::generic_category());
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int err = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    if (errors_ >= 0) ::close(errors_);
    throw std::system_error(err, std::generic_category());
  }
  if (pid == 0) {
    // The job reads the report and never writes on the terminal.
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(fds[0], STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(errors_ >= 0 ? errors_ : null_fd, STDERR_FILENO);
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
  if (errors_ >= 0) ::close(errors_);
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
  if (errors_ < 0) return lost_errors_;
  // The command's writes share the file's offset, which is so the length of its text.
  const off_t length = ::lseek(errors_, 0, SEEK_CUR);
  std::string text(static_cast<size_t>(std::max<off_t>(length, 0)), '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::pread(errors_, text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}
