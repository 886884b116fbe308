#include "golfdat/history_command.h"

#include <optional>

#include "golfdat/journal_history.h"
#include "golfdat/locale_text.h"
#include "golfdat/revisions_report.h"
#include "store/data_file.h"
#include "store/data_file_reader.h"
#include "store/file_names.h"
#include "text/upper_case.h"

namespace {

// The arguments of both commands: --since DATE, --format FORMAT and positional words.
struct Arguments {
  std::optional<std::string> since;
  std::string format = "text";
  std::vector<std::string> words;
};

// Nothing, with the complaint on err, for a date or a format that is not one.
std::optional<Arguments> Parse(const std::vector<std::string>& arguments, bool with_format,
                               std::ostream& err) {
  Arguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (a == "--since" && has_value) {
      parsed.since = SinceDate(arguments[++i]);
      if (!parsed.since) {
        err << "golfdat: --since wants a date as YYYY-MM-DD or MM-DD-YYYY, not \""
            << arguments[i] << "\"\n";
        return std::nullopt;
      }
    } else if (with_format && a == "--format" && has_value) {
      parsed.format = arguments[++i];
      if (parsed.format != "text" && parsed.format != "csv" && parsed.format != "html") {
        err << "golfdat: --format is text, csv or html, not \"" << parsed.format << "\"\n";
        return std::nullopt;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      throw GolfdatUsageError{};
    } else {
      parsed.words.push_back(a);
    }
  }
  return parsed;
}

// GOLF.LOG of the current folder, in any letter case, unless a path is given.
std::string JournalPath(const std::optional<std::string>& given) {
  if (given) return *given;
  Store here;
  const std::string path = DataPath(here, kJournalFileName);
  return path.rfind("./", 0) == 0 ? path.substr(2) : path;
}

// A lone word names the journal when it looks like a file (a folder in it, or the .LOG
// ending in any case); otherwise it is a key name.
bool LooksLikeJournal(const std::string& word) {
  if (word.find('/') != std::string::npos) return true;
  if (word.size() < 4) return false;
  return UpperCase(word.substr(word.size() - 4)) == ".LOG";
}

std::vector<JournalEntry> Journal(const std::string& path, std::ostream& err) {
  return ReadJournalText(ReadRegularFile(path, false, std::string(kJournalFileName) + " file"),
                         path, err);
}

}  // namespace

int HistoryCommand(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  const std::optional<Arguments> parsed = Parse(arguments, false, io.err);
  if (!parsed) return kGolfdatTrouble;
  std::optional<std::string> key, path;
  const std::vector<std::string>& words = parsed->words;
  if (words.size() == 2) {
    key = words[0];
    path = words[1];
  } else if (words.size() == 1) {
    (LooksLikeJournal(words[0]) ? path : key) = words[0];
  } else if (words.size() > 2) {
    throw GolfdatUsageError{};
  }
  const std::string journal_path = JournalPath(path);
  const std::vector<JournalEntry> journal = Journal(journal_path, io.err);
  std::vector<JournalEntry> entries = key ? GolferHistory(journal, *key) : journal;
  if (parsed->since) entries = EntriesSince(entries, *parsed->since);
  for (const JournalEntry& entry : entries) io.out << HistoryLine(entry);
  if (key && entries.empty()) {
    io.err << "golfdat: " << journal_path << ": no change of " << *key
           << (parsed->since ? " since " + *parsed->since : std::string()) << "\n";
    return kGolfdatFaults;
  }
  return kGolfdatOk;
}

int RevisionsCommand(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  const std::optional<Arguments> parsed = Parse(arguments, true, io.err);
  if (!parsed) return kGolfdatTrouble;
  if (!parsed->since || parsed->words.size() > 1) throw GolfdatUsageError{};
  const std::vector<JournalEntry> journal = Journal(
      JournalPath(parsed->words.empty() ? std::nullopt
                                        : std::optional<std::string>(parsed->words[0])),
      io.err);
  const std::vector<Revision> revisions = RevisionsSince(journal, *parsed->since);
  if (parsed->format != "text") KeepUtf8(io.out);
  if (parsed->format == "csv") {
    io.out << RevisionsCsv(revisions);
  } else if (parsed->format == "html") {
    io.out << RevisionsHtml(revisions, *parsed->since, io.today);
  } else {
    io.out << RevisionsText(revisions, *parsed->since, io.today);
  }
  return kGolfdatOk;
}
