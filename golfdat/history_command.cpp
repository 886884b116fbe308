/*
 * Prints the journal's entries in file order, for every golfer or for one. For one golfer the
 * journal is read twice: backward to find where the history starts and under which key name, then
 * forward through GolferHistory, which follows later changes of name. A missing journal, or a key
 * with no entry to show, ends in status 1.
 */
#include "golfdat/history_command.h"

#include <optional>

#include "golfdat/fault_messages.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/journal_history.h"
#include "text/cp437.h"

HistoryOptions HistoryArguments(ParsedArguments parsed) {
  HistoryOptions options;
  options.journal = JournalArgument(parsed, 0);
  NoMoreWords(parsed, 1);
  if (!parsed.words.empty()) options.key = parsed.words[0];
  options.since = parsed.Value(kSinceOption.name);
  return options;
}

bool NoJournalYet(const JournalReading& journal, const std::string& path, std::ostream& err) {
  if (journal.missing()) err << "golfdat: " << path << ": no changes are recorded yet\n";
  return journal.missing();
}

int HistoryCommand(const HistoryOptions& parsed, const GolfdatIo& io) {
  const std::optional<std::string>& key = parsed.key;
  const std::string& journal_path = parsed.journal;
  // One golfer's history is found from the journal's end, then shown from its start.
  std::optional<GolferHistory> golfer;
  if (key) {
    if (std::optional<HistoryStart> start = FindHistoryStart(journal_path, *key)) {
      golfer.emplace(std::move(*start));
    }
  }
  JournalReading journal(journal_path, io.err);
  if (NoJournalYet(journal, journal_path, io.err)) return kGolfdatFaults;
  bool shown = false;
  for (JournalEntry entry; journal.Next(entry);) {
    // Takes must see the entry before the date is tested: a change of name from before the date
    // still moves the key that later entries are matched by. When no start was found, each entry
    // is skipped.
    if (key && !(golfer && golfer->Takes(entry, journal.entry_start()))) continue;
    if (parsed.since && !IsSince(entry, *parsed.since)) continue;
    io.out << HistoryLine(entry);
    shown = true;
  }
  if (key && !shown) {
    // The key as it was looked for: upper-cased as golf upper-cases a typed key name.
    io.err << "golfdat: " << journal_path << ": no change of "
           << MessageText(Cp437ToUtf8(TypedKeyName(*key)))
           << (parsed.since ? " since " + *parsed.since : std::string()) << "\n";
    return kGolfdatFaults;
  }
  return kGolfdatOk;
}
