#include "golfdat/history_command.h"

#include <optional>

#include "golfdat/journal_history.h"
#include "store/data_file_reader.h"
#include "store/file_names.h"

std::vector<JournalEntry> ReadJournalFile(const std::string& path, std::ostream& err) {
  return ReadJournalText(ReadRegularFile(path, false, std::string(kJournalFileName) + " file"),
                         path, err);
}

HistoryOptions HistoryArguments(ParsedArguments parsed) {
  HistoryOptions options;
  options.journal = JournalArgument(parsed, 0);
  NoMoreWords(parsed, 1);
  if (!parsed.words.empty()) options.key = parsed.words[0];
  options.since = parsed.Value(kSinceOption.name);
  return options;
}

int HistoryCommand(const HistoryOptions& parsed, const GolfdatIo& io) {
  const std::optional<std::string>& key = parsed.key;
  const std::string& journal_path = parsed.journal;
  const std::vector<JournalEntry> journal = ReadJournalFile(journal_path, io.err);
  std::vector<JournalEntry> entries = key ? GolferHistory(journal, *key) : journal;
  if (parsed.since) entries = EntriesSince(entries, *parsed.since);
  for (const JournalEntry& entry : entries) io.out << HistoryLine(entry);
  if (key && entries.empty()) {
    io.err << "golfdat: " << journal_path << ": no change of " << *key
           << (parsed.since ? " since " + *parsed.since : std::string()) << "\n";
    return kGolfdatFaults;
  }
  return kGolfdatOk;
}
