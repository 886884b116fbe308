#pragma once
// The real printers behind the console's PrinterSink: a file or device appended to, or a
// command each report is piped to, as GOLF_PRINTER asks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "console/printer.h"

// The error category of printer failures, so that the report can say "Device fault" rather
// than a file's text. Values are errno codes.
const std::error_category& PrinterCategory();

// Opens a printer file for appending and returns its descriptor; throws std::system_error
// when it cannot (a generic errno is told as a printer failure, any other error as it is).
using PrinterFileOpener = std::function<int(const std::string& path)>;

// The file PRINTER.TXT (or a device), opened for appending for each report (at its first
// line, so that a printer that cannot be opened fails there); each line is one write, so a
// failing printer fails at the line that did not go out.
class FilePrinterSink : public PrinterSink {
 public:
  // An empty opener opens the path as it is, following links, as a device named on
  // purpose needs.
  explicit FilePrinterSink(std::string path, PrinterFileOpener opener = {})
      : path_(std::move(path)), opener_(std::move(opener)) {}
  ~FilePrinterSink() override;
  void WriteLine(std::string_view line) override;
  void EndReport() override;

 private:
  std::string path_;
  PrinterFileOpener opener_;
  int fd_ = -1;
};

class PrintJob;

// "|command": each report is piped to one run of the command (a PrintJob), a line a write.
// The command's standard output is discarded and its standard error kept aside, so that
// neither reaches the terminal; a command that fails throws PrinterCommandFailed with that
// error text. A stop signal while the command runs ends the report with StopRequested once
// the job is over.
class PipePrinterSink : public PrinterSink {
 public:
  explicit PipePrinterSink(std::string command);
  ~PipePrinterSink() override;
  void WriteLine(std::string_view line) override;
  void EndReport() override;

 private:
  // Gives up the job, which has ended with the wait status after a failure (err): throws
  // StopRequested when a stop signal came meanwhile, else PrinterCommandFailed with the
  // command's error text.
  [[noreturn]] void Fail(int err, int status);
  std::string command_;
  std::unique_ptr<PrintJob> job_;
};

// A printer command that could not be fed or did not succeed. The code is a printer error
// (EPIPE when it stopped reading, EIO when it exited with a failure).
class PrinterCommandFailed : public std::system_error {
 public:
  PrinterCommandFailed(int err, const std::string& what, std::string error_text)
      : std::system_error(err, PrinterCategory(), what), error_text(std::move(error_text)) {}
  // What the command wrote on its standard error.
  std::string error_text;
};

// The sink the environment asks for: GOLF_PRINTER names a file or device, or "|command";
// unset or empty means PRINTER.TXT in the given directory, opened with folder_opener (a
// file of a folder others may write to is opened with care; empty: as it is).
std::unique_ptr<PrinterSink> MakePrinterSink(const char* golf_printer,
                                             const std::string& directory,
                                             PrinterFileOpener folder_opener = {});
