#include "console/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "console/console.h"
#include "console/print_job.h"
#include "console/stop_signals.h"
#include "text/cp437.h"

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

void Printer::Put(uint8_t ch) {
  if (Column() > kScreenColumns) EndLine();
  line_ += static_cast<char>(ch);
}

void Printer::EndLine() {
  std::string out = Cp437ToUtf8(line_);
  out += "\r\n";
  line_.clear();
  open_ = true;
  sink_.WriteLine(out);
}

void Printer::Print(std::string_view text, Ending ending) {
  if (StartsOnNextLine(Column(), static_cast<int>(text.size()))) EndLine();
  for (char c : text) Put(static_cast<uint8_t>(c));
  switch (ending) {
    case Ending::Continue:
      break;
    case Ending::NewLine:
      EndLine();
      break;
    case Ending::NextZone:
      if (const std::optional<int> blanks = BlanksToNextZone(Column())) {
        line_.append(static_cast<size_t>(*blanks), ' ');
      } else {
        EndLine();
      }
      break;
  }
}

void Printer::Tab(int column) {
  // A column past the line's end means the end of the line: padding can reach no further.
  column = std::clamp(column, 1, kScreenColumns + 1);
  if (Column() > column) EndLine();
  while (Column() < column) Put(' ');
}

void Printer::EndReport() {
  if (!line_.empty()) EndLine();
  if (!open_) return;
  open_ = false;
  sink_.EndReport();
}

void PrinterText(Console& con, std::string_view text, Ending ending) {
  con.printer.Print(text, ending);
}

void PrinterNumber(Console& con, int value, Ending ending) {
  con.printer.Print(NumberField(value), ending);
}

void PrinterTab(Console& con, int column) { con.printer.Tab(column); }

void EndReport(Console& con) { con.printer.EndReport(); }

ReportScope::~ReportScope() noexcept(false) {
  // While an error unwinds, the report must not throw again; the error already ends the run.
  if (std::uncaught_exceptions() > 0) {
    try {
      con_.printer.EndReport();
    } catch (...) {
    }
    return;
  }
  con_.printer.EndReport();
}
