#include "devices/printer_sinks.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "console/devices.h"
#include "devices/print_job.h"
#include "devices/stop_signals.h"

namespace {

class PrinterErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "printer"; }
  std::string message(int value) const override { return std::generic_category().message(value); }
};

// A device or file as the user named it (the current folder's "./" left out).
std::string DeviceName(const std::string& path) {
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

[[noreturn]] void ThrowPrinterError(int err, const std::string& path) {
  throw std::system_error(err, PrinterCategory(), DeviceName(path));
}

// Runs a write to the printer pipe with SIGPIPE held back, so that a command that has
// already ended makes the write fail with EPIPE, a printer failure, instead of ending the
// process (golf ignores SIGPIPE anyway; a caller of the sink need not). A SIGPIPE raised
// meanwhile is taken off before the mask is restored. Returns what write returned.
template <typename Write>
int WithSigpipeHeld(Write write) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  const int result = write();
  const int err = errno;
  sigset_t pending;
  if (!sigismember(&old, SIGPIPE) && sigpending(&pending) == 0 &&
      sigismember(&pending, SIGPIPE)) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return result;
}

// Writes everything; 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

const std::error_category& PrinterCategory() {
  static const PrinterErrorCategory category;
  return category;
}

FilePrinterSink::~FilePrinterSink() {
  if (fd_ >= 0) ::close(fd_);
}

void FilePrinterSink::WriteLine(std::string_view line) {
  if (fd_ < 0 && opener_) {
    try {
      fd_ = opener_(path_);
    } catch (const std::system_error& e) {
      if (e.code().category() == std::generic_category()) {
        ThrowPrinterError(e.code().value(), path_);
      }
      throw;
    }
  } else if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowPrinterError(errno, path_);
  }
  if (const int err = WriteAll(fd_, line); err != 0) ThrowPrinterError(err, path_);
}

void FilePrinterSink::EndReport() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowPrinterError(errno, path_);
}

PipePrinterSink::PipePrinterSink(std::string command) : command_(std::move(command)) {}

// The job's own destructor ends a report left unfinished.
PipePrinterSink::~PipePrinterSink() = default;

void PipePrinterSink::Fail(int err, int status) {
  std::string error_text = job_->ErrorText();
  job_.reset();
  if (StopWasRequested()) throw StopRequested{};
  std::string what = "printer command \"" + command_ + "\"";
  if (status > 0 && WIFEXITED(status)) {
    what += " exited with status " + std::to_string(WEXITSTATUS(status));
  } else if (status > 0 && WIFSIGNALED(status)) {
    what += " was killed by signal " + std::to_string(WTERMSIG(status));
  }
  throw PrinterCommandFailed(err, what, std::move(error_text));
}

void PipePrinterSink::WriteLine(std::string_view line) {
  if (!job_) {
    try {
      job_ = std::make_unique<PrintJob>(command_);
    } catch (const std::system_error& e) {
      ThrowPrinterError(e.code().value(), "|" + command_);
    }
  }
  const int err = WithSigpipeHeld([&] { return job_->Write(line); });
  if (err != 0) Fail(err, job_->Finish());
}

void PipePrinterSink::EndReport() {
  if (!job_) return;
  const int status = job_->Finish();
  if (status != 0 || StopWasRequested()) Fail(status < 0 ? ECHILD : EIO, status);
  job_.reset();
}

std::unique_ptr<PrinterSink> MakePrinterSink(const char* golf_printer,
                                             const std::string& directory,
                                             PrinterFileOpener folder_opener) {
  const std::string setting = golf_printer ? golf_printer : "";
  if (setting.empty()) {
    return std::make_unique<FilePrinterSink>(directory + "/PRINTER.TXT", std::move(folder_opener));
  }
  if (setting[0] == '|') return std::make_unique<PipePrinterSink>(setting.substr(1));
  return std::make_unique<FilePrinterSink>(setting);
}
