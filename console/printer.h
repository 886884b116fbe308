#pragma once
// The printer: a current printer line built by PrinterText / PrinterNumber / PrinterTab with
// the 14-column zones of the screen, handed to a sink line by line (UTF-8, CR LF) as each
// line ends; the sinks send each line on at once, so that a report's lines are out while
// golf asks a question or waits. A report is one job: EndReport closes it (a pipe command
// then runs to its end).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/screen.h"

struct Console;

// The error category of printer failures, so that the report can say "Device fault" rather
// than a file's text. Values are errno codes.
const std::error_category& PrinterCategory();

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // One finished printer line, UTF-8, ending in CR LF.
  virtual void WriteLine(std::string_view line) = 0;
  // The report is complete.
  virtual void EndReport() = 0;
};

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

// Keeps the lines in memory; for tests.
class MemoryPrinterSink : public PrinterSink {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  void EndReport() override { ++reports; }
  std::vector<std::string> lines;  // with their CR LF
  int reports = 0;
};

// The sink the environment asks for: GOLF_PRINTER names a file or device, or "|command";
// unset or empty means PRINTER.TXT in the given directory, opened with folder_opener (a
// file of a folder others may write to is opened with care; empty: as it is).
std::unique_ptr<PrinterSink> MakePrinterSink(const char* golf_printer,
                                             const std::string& directory,
                                             PrinterFileOpener folder_opener = {});

class Printer {
 public:
  explicit Printer(PrinterSink& sink) : sink_(sink) {}
  // 1-based column where the next character goes (81 when the line is full).
  int Column() const { return static_cast<int>(line_.size()) + 1; }
  void Put(uint8_t ch);
  void EndLine();
  void Print(std::string_view text, Ending ending);
  void Tab(int column);
  void EndReport();

 private:
  PrinterSink& sink_;
  std::string line_;  // cp437
  bool open_ = false;
};

void PrinterText(Console& con, std::string_view text, Ending ending);
void PrinterNumber(Console& con, int value, Ending ending);
// Pads the printer line with blanks up to the column; a line already past it is ended first.
// A column beyond 80 pads the line to its full width.
void PrinterTab(Console& con, int column);
// Ends the report that is being printed (a partial line is sent first). Safe to call twice.
void EndReport(Console& con);

// Ends the current report when it goes out of scope, also when an error unwinds.
class ReportScope {
 public:
  explicit ReportScope(Console& con) : con_(con) {}
  ~ReportScope() noexcept(false);
  ReportScope(const ReportScope&) = delete;
  ReportScope& operator=(const ReportScope&) = delete;

 private:
  Console& con_;
};
