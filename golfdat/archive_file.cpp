#include "golfdat/archive_file.h"

#include <map>
#include <optional>

#include "store/archive_line.h"

ArchiveContents ReadArchive(std::string_view text) {
  ArchiveContents contents;
  std::vector<ArchivedGolfer> every;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (std::optional<GolferRecord> golfer = ParseArchiveLine(line)) {
      golfer->Mark.Set("");  // brought back unmarked
      every.push_back({number, *golfer});
    } else {
      contents.unreadable_lines.push_back(number);
    }
  }
  std::map<std::string, size_t> last_of_key;  // key name to its last place in every
  for (size_t i = 0; i < every.size(); ++i) last_of_key[every[i].golfer.KeyName.Text()] = i;
  for (size_t i = 0; i < every.size(); ++i) {
    if (last_of_key[every[i].golfer.KeyName.Text()] == i) contents.golfers.push_back(every[i]);
  }
  return contents;
}
