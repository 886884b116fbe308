/*
 * Streams an archive into a map that holds the latest wanted golfer of each key name, then turns
 * the map into a list ordered by line. Memory therefore grows with the distinct names kept, not
 * with the archive's length.
 */
#include "golfdat/archive_file.h"

#include <algorithm>
#include <map>
#include <optional>

#include "golfdat/fault_messages.h"
#include "store/archive_line.h"
#include "store/data_file_reader.h"

std::vector<ArchivedGolfer> ReadArchive(const std::string& path,
                                        const std::function<bool(const GolferRecord&)>& wanted,
                                        std::ostream& err) {
  LineReader lines(path, "DELETED.DTA file", false);
  BoundedFaults unreadable(err);
  std::map<std::string, ArchivedGolfer> last_of_key;  // by the key name's 30 bytes
  std::string line;
  for (uint64_t number = 1; lines.Next(line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::optional<GolferRecord> golfer;
    if (!lines.cut()) golfer = ParseArchiveLine(line);
    if (!golfer) {
      unreadable.Tell(path + ":" + std::to_string(number) + ": not an archive line; passed over");
      continue;
    }
    // Asked before the mark is cleared, so the caller's test sees the golfer as archived.
    if (wanted && !wanted(*golfer)) continue;
    golfer->Mark.Set("");  // brought back unmarked
    last_of_key.insert_or_assign(golfer->KeyName.Text(), ArchivedGolfer{number, *golfer});
    // A repeated name replaces its entry and does not grow the map: 10000 names pass, the next new
    // one throws.
    if (last_of_key.size() > kMostArchivedKeys) {
      throw GolfDatUnreadable(path + ": more than " + std::to_string(kMostArchivedKeys) +
                              " archived key names; too many to read");
    }
  }
  unreadable.TellRest(path + ": ", "lines that are no archive lines, passed over");
  std::vector<ArchivedGolfer> golfers;
  for (auto& [key, archived] : last_of_key) golfers.push_back(std::move(archived));
  // The map yields golfers by key name; sorting restores file order.
  std::sort(golfers.begin(), golfers.end(),
            [](const ArchivedGolfer& a, const ArchivedGolfer& b) { return a.line < b.line; });
  return golfers;
}
