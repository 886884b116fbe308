/*
 * Runs the journal's entries one by one through a RevisionsTally and prints the resulting
 * revisions as text, CSV or HTML. The arguments are checked first, and a journal that does not
 * exist yet ends the command before any report is begun.
 */
#include "golfdat/revisions_command.h"

#include "golfdat/journal_history.h"
#include "golfdat/locale_text.h"
#include "golfdat/revisions_report.h"

RevisionsOptions RevisionsArguments(ParsedArguments parsed) {
  RevisionsOptions options;
  options.journal = JournalArgument(parsed, 0);
  NoMoreWords(parsed, 0);
  // The option table cannot mark an option as needed, so its absence is caught here.
  const std::optional<std::string> since = parsed.Value(kRevisionsSinceOption.name);
  if (!since) throw ArgumentError("missing option '--since'");
  options.since = *since;
  options.format = FormatArgument(parsed);
  options.bom = parsed.Has(kBomOption.name);
  return options;
}

int RevisionsCommand(const RevisionsOptions& parsed, const GolfdatIo& io) {
  JournalReading journal(parsed.journal, io.err);
  if (NoJournalYet(journal, parsed.journal, io.err)) return kGolfdatFaults;
  RevisionsTally tally(parsed.since);
  for (JournalEntry entry; journal.Next(entry);) tally.Take(entry, parsed.journal);
  const std::vector<Revision> revisions = tally.Revisions();
  if (parsed.format != OutputFormat::kText) KeepUtf8(io.out);
  if (parsed.format == OutputFormat::kCsv) {
    // The mark must be the first bytes of the output; --bom changes nothing for text or HTML.
    if (parsed.bom) io.out << kByteOrderMark;
    io.out << RevisionsCsv(revisions);
  } else if (parsed.format == OutputFormat::kHtml) {
    io.out << RevisionsHtml(revisions, parsed.since, io.today);
  } else {
    io.out << RevisionsText(revisions, parsed.since, io.today);
  }
  return kGolfdatOk;
}
