#include "console/printer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>

#include "console/console.h"
#include "text/cp437.h"

namespace {

class PrinterErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "printer"; }
  std::string message(int value) const override { return std::generic_category().message(value); }
};

[[noreturn]] void ThrowPrinterError(int err) {
  throw std::system_error(err, PrinterCategory(), "printer");
}

// Runs a write to the printer pipe with SIGPIPE held back, so that a command that has
// already ended makes the write fail with EPIPE, a printer failure, instead of ending the
// process (golf ignores SIGPIPE anyway; a caller of the sink need not). A SIGPIPE raised
// meanwhile is taken off before the mask is restored. Returns what write returned.
template <typename Write>
bool WithSigpipeHeld(Write write) {
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  const bool ok = write();
  const int err = errno;
  sigset_t pending;
  if (!sigismember(&old, SIGPIPE) && sigpending(&pending) == 0 &&
      sigismember(&pending, SIGPIPE)) {
    const timespec no_wait{};
    sigtimedwait(&pipe_signal, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return ok;
}

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowPrinterError(errno);
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

const std::error_category& PrinterCategory() {
  static const PrinterErrorCategory category;
  return category;
}

namespace {
constexpr size_t kPrinterPiece = 16 * 1024;
}  // namespace

FilePrinterSink::~FilePrinterSink() {
  if (fd_ < 0) return;
  try {
    WriteAll(fd_, pending_);
  } catch (...) {
  }
  ::close(fd_);
}

void FilePrinterSink::WriteLine(std::string_view line) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) ThrowPrinterError(errno);
  }
  pending_ += line;
  if (pending_.size() >= kPrinterPiece) {
    WriteAll(fd_, pending_);
    pending_.clear();
  }
}

void FilePrinterSink::EndReport() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  std::string rest;
  rest.swap(pending_);
  try {
    WriteAll(fd, rest);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0 && errno != EINTR) ThrowPrinterError(errno);
}

PipePrinterSink::~PipePrinterSink() {
  if (pipe_) WithSigpipeHeld([this] { return ::pclose(pipe_) == 0; });
}

void PipePrinterSink::WriteLine(std::string_view line) {
  if (!pipe_) {
    pipe_ = ::popen(command_.c_str(), "w");
    if (!pipe_) ThrowPrinterError(errno ? errno : EIO);
  }
  const bool sent =
      WithSigpipeHeld([&] { return std::fwrite(line.data(), 1, line.size(), pipe_) == line.size(); });
  if (!sent) {
    const int err = errno ? errno : EIO;
    WithSigpipeHeld([this] { return ::pclose(pipe_) == 0; });
    pipe_ = nullptr;
    ThrowPrinterError(err);
  }
}

void PipePrinterSink::EndReport() {
  if (!pipe_) return;
  FILE* pipe = pipe_;
  pipe_ = nullptr;
  const bool sent = WithSigpipeHeld([pipe] { return std::fflush(pipe) == 0; });
  const int err = errno ? errno : EIO;
  const int status = ::pclose(pipe);
  if (!sent) ThrowPrinterError(err);
  if (status != 0) ThrowPrinterError(status < 0 ? errno : EIO);
}

std::unique_ptr<PrinterSink> MakePrinterSink(const char* golf_printer,
                                             const std::string& directory) {
  const std::string setting = golf_printer ? golf_printer : "";
  if (setting.empty()) return std::make_unique<FilePrinterSink>(directory + "/PRINTER.TXT");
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
