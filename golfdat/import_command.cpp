#include "golfdat/import_command.h"

#include <optional>

#include "golfdat/csv_import.h"
#include "golfdat/data_file_update.h"
#include "store/data_file_reader.h"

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
  const ImportedGolfers imported =
      ReadImportCsv(ReadRegularFile(csv_path, false, "CSV file"), existing, options.encoding);
  for (const ImportFault& fault : imported.faults) {
    io.err << csv_path << ':' << fault.line;
    if (fault.column > 0) io.err << ':' << fault.column;
    io.err << ": " << fault.text << '\n';
  }
  if (!imported.faults.empty()) {
    io.err << "golfdat: " << imported.faults.size()
           << (imported.faults.size() == 1 ? " fault" : " faults") << "; nothing written\n";
    return kGolfdatFaults;
  }
  const size_t n = imported.golfers.size();
  const std::string golfers = std::to_string(n) + (n == 1 ? " golfer" : " golfers");
  if (dry_run) {
    io.out << golfers << " checked and fit to add to " << data_path
           << "; nothing written (--dry-run)\n";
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
