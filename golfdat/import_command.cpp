#include "golfdat/import_command.h"

#include <optional>

#include "golfdat/csv_import.h"
#include "golfdat/data_file_update.h"
#include "store/data_file_reader.h"
#include "store/piece_reader.h"

namespace {

// The faults kept, each with the file, its line and column, the count of those only counted
// before the one that stopped the reading, and the total.
void TellFaults(const std::string& csv_path, const ImportedGolfers& imported, std::ostream& err) {
  const auto tell = [&](const ImportFault& fault) {
    err << csv_path << ':' << fault.line;
    if (fault.column > 0) err << ':' << fault.column;
    err << ": " << fault.text << '\n';
  };
  const std::vector<ImportFault>& faults = imported.faults;
  const size_t first = faults.size() - (imported.stopped ? 1 : 0);
  for (size_t i = 0; i < first; ++i) tell(faults[i]);
  if (imported.fault_count > faults.size()) {
    err << "golfdat: and " << imported.fault_count - faults.size() << " more faults\n";
  }
  if (imported.stopped) tell(faults.back());
  err << "golfdat: " << imported.fault_count << (imported.fault_count == 1 ? " fault" : " faults")
      << "; nothing written\n";
}

}  // namespace

ImportOptions ImportArguments(ParsedArguments parsed) {
  ImportOptions options;
  options.data = DataFileArgument(parsed, 1);
  options.csv = OnlyWord(parsed, "CSV file");
  options.dry_run = parsed.Has("dry-run");
  if (const std::optional<std::string> encoding = parsed.Value("encoding")) {
    options.encoding = CsvEncodingNamed(*encoding).value_or(CsvEncoding::kUtf8);
  }
  return options;
}

int ImportCommand(const ImportOptions& options, const GolfdatIo& io) {
  const std::string& csv_path = options.csv;
  const std::string& data_path = options.data;
  const bool dry_run = options.dry_run;

  // Held from before GOLF.DAT is read until the new one is in place, so that no golfer that
  // golf adds meanwhile is lost; a dry run writes nothing and needs no lock.
  std::optional<DataFileUpdate> update;
  if (!dry_run) {
    update.emplace(data_path);
    if (!update->refusal().empty()) {
      io.err << "golfdat: " << update->refusal() << '\n';
      return kGolfdatTrouble;
    }
  }
  const std::vector<GolferRecord> existing = ReadWholeRecords(data_path, true);
  PieceReader csv_file(csv_path, "CSV file");
  CsvTableReader table([&](std::string& piece) { return csv_file.Next(piece); },
                       options.encoding);
  const ImportedGolfers imported = ReadImportCsv(table, existing);
  if (imported.fault_count > 0) {
    TellFaults(csv_path, imported, io.err);
    return kGolfdatFaults;
  }
  const size_t n = imported.golfers.size();
  const std::string golfers = std::to_string(n) + (n == 1 ? " golfer" : " golfers");
  if (dry_run) {
    io.out << golfers << " checked and fit to add to " << data_path
           << "; nothing written (--dry-run)\n";
    return kGolfdatOk;
  }
  if (n == 0) {
    // Nothing to add: GOLF.DAT is left as it is, not replaced by the same golfers.
    io.out << "0 golfers added to " << data_path << "; nothing written\n";
    return kGolfdatOk;
  }
  const std::string when = JournalTimeNow();
  std::vector<JournalEntry> entries;
  for (const GolferRecord& g : imported.golfers) entries.push_back(ImportedEntry(when, g));
  const std::error_code journal_failure =
      update->AddGolfers(existing, imported.golfers, entries, io.hook);
  io.out << golfers << " added to " << data_path << '\n';
  return JournalOutcome(*update, journal_failure, io.err);
}
