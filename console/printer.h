#pragma once
// The printer: a current printer line built by PrinterText / PrinterNumber / PrinterTab with
// the 14-column zones of the screen, handed to a sink line by line (UTF-8, CR LF) as each
// line ends; the real sinks (devices/printer_sinks.h) send each line on at once, so that a
// report's lines are out while golf asks a question or waits. A report is one job:
// EndReport closes it (a pipe command then runs to its end).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

struct Console;

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  // One finished printer line, UTF-8, ending in CR LF.
  virtual void WriteLine(std::string_view line) = 0;
  // The report is complete.
  virtual void EndReport() = 0;
};

// Keeps the lines in memory; for tests.
class MemoryPrinterSink : public PrinterSink {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  void EndReport() override { ++reports; }
  std::vector<std::string> lines;  // with their CR LF
  int reports = 0;
};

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
