/*
 * Builds a printer line character by character, using the fit and zone rules shared with the
 * screen, and hands each ended line to the sink as UTF-8 with CR LF. Ending a line marks the
 * report open; EndReport first sends a partial line, then closes an open report in the sink.
 */
#include "console/printer.h"

#include <algorithm>
#include <exception>

#include "console/console.h"
#include "text/cp437.h"

void Printer::Put(uint8_t ch) {
  // A full line waits for one more character, so 80 characters followed by EndLine give one line,
  // without a blank one after it.
  if (Column() > kScreenColumns) EndLine();
  line_ += static_cast<char>(ch);
}

void Printer::EndLine() {
  std::string out = Cp437ToUtf8(line_);
  out += "\r\n";
  line_.clear();
  // Set before the sink is called, so that a report whose line fails in the sink can still be
  // closed there.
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
    // A second exception leaving this destructor during unwinding would call std::terminate.
    try {
      con_.printer.EndReport();
    } catch (...) {
    }
    return;
  }
  con_.printer.EndReport();
}
