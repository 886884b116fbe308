#include "maintenance/archive_line.h"

namespace {

void AddText(std::string& line, const std::string& text) {
  line += '"';
  line += text;
  line += '"';
  line += ',';
}

void AddNumber(std::string& line, int value) {
  line += std::to_string(value);
  line += ',';
}

}  // namespace

ExportFields CopyForExport(const GolferRecord& buffer) {
  return ExportFields{buffer.KeyName.Trimmed(), buffer.Date.Trimmed(), buffer.LastName.Trimmed(),
                      buffer.FirstName.Trimmed(), buffer.Mark.Trimmed()};
}

std::string ArchiveLine(const GolferRecord& buffer) {
  const ExportFields fields = CopyForExport(buffer);
  std::string line;
  AddText(line, fields.KeyName);
  AddText(line, fields.Date);
  AddText(line, fields.LastName);
  AddText(line, fields.FirstName);
  AddText(line, fields.Mark);
  AddNumber(line, buffer.CardNumber);
  AddNumber(line, buffer.Handicap);
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    AddNumber(line, buffer.Score[k]);
    AddNumber(line, buffer.CourseRating[k]);
  }
  line.back() = '\r';  // the comma after the last field gives way to the line end
  line += '\n';
  return line;
}
