/*
 * Turns the words after "find" into a search over the records of the file and prints the hits as a
 * table. An empty result gives a line on io.err and kGolfdatFaults, without the table's heading.
 */
#include "golfdat/find_command.h"

#include "golfdat/fault_messages.h"
#include "golfdat/golfer_search.h"
#include "golfdat/list_text.h"
#include "store/data_file_reader.h"

FindOptions FindArguments(ParsedArguments parsed) {
  FindOptions options;
  options.data = DataFileArgument(parsed, 1);
  if (parsed.words.empty()) throw ArgumentError("missing text to find");
  options.words = parsed.words;
  return options;
}

int FindCommand(const FindOptions& options, const GolfdatIo& io) {
  const std::vector<GolferRecord> found =
      SearchGolfers(ReadWholeRecords(options.data, false), options.words);
  if (found.empty()) {
    std::string typed;
    // Joined with single blanks before MessageText cuts it, so the limit applies to the whole
    // phrase.
    for (const std::string& word : options.words) typed += (typed.empty() ? "" : " ") + word;
    io.err << "golfdat: no golfer's key name or name holds \"" << MessageText(typed) << "\"\n";
    return kGolfdatFaults;
  }
  io.out << ListColumnNames() << '\n' << std::string(75, '-') << '\n';
  for (const GolferRecord& g : found) io.out << ListLine(g) << '\n';
  return kGolfdatOk;
}
