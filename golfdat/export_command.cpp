#include "golfdat/export_command.h"

#include "golfdat/csv_export.h"
#include "golfdat/locale_text.h"
#include "store/data_file_reader.h"

namespace {

// Bytes after the last whole record are left out, as the program leaves them out, with a
// warning so that nobody takes the CSV for the whole file unawares.
int Export(const std::string& path, GolfDatReader& reader, bool bom, CsvTexts texts,
           std::ostream& out, std::ostream& err) {
  std::string piece;
  bool more = reader.Next(piece);
  // An empty file is a club with no golfers: the header row alone.
  // CSV is UTF-8 whatever the locale.
  KeepUtf8(out);
  if (bom) out << kByteOrderMark;
  out << CsvHeader();
  while (more && out) {
    for (const GolferRecord& golfer : DecodeRecords(piece)) out << CsvRow(golfer, texts);
    more = reader.Next(piece);
  }
  if (const size_t stray = reader.stray(); stray != 0) {
    err << "golfdat: " << path << ": warning: the last " << stray
        << (stray == 1 ? " byte is" : " bytes are") << " no whole record and left out\n";
  }
  return kGolfdatOk;
}

}  // namespace

ExportOptions ExportArguments(ParsedArguments parsed) {
  ExportOptions options;
  options.data = DataFileArgument(parsed, 0);
  NoMoreWords(parsed, 0);
  options.bom = parsed.Has(kBomOption.name);
  options.raw = parsed.Has("raw");
  return options;
}

int ExportCommand(const ExportOptions& options, const GolfdatIo& io) {
  GolfDatReader reader(options.data);
  return Export(options.data, reader, options.bom, options.raw ? CsvTexts::kRaw : CsvTexts::kGuarded,
                io.out, io.err);
}
