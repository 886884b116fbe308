#include "golfdat/restore_command.h"

#include <strings.h>

#include <algorithm>
#include <set>

#include "golfdat/archive_file.h"
#include "golfdat/data_file_update.h"
#include "golfdat/golf_dat_bytes.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/list_text.h"
#include "store/key_name_match.h"
#include "store/store.h"
#include "text/cp437.h"
#include "text/upper_case.h"

namespace {

bool NamesDataFile(const std::string& argument) {
  return argument.find('/') != std::string::npos ||
         (argument.size() >= 4 &&
          ::strcasecmp(argument.c_str() + argument.size() - 4, ".DAT") == 0);
}

struct RestoreArguments {
  std::vector<std::string> keys;  // as typed, UTF-8
  std::string archive;
  std::string data = DefaultGolfDat();
  bool list = false;
};

RestoreArguments Parse(const std::vector<std::string>& arguments) {
  RestoreArguments parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--list") {
      parsed.list = true;
    } else if (a == "--archive") {
      if (i + 1 >= arguments.size()) throw GolfdatUsageError{};
      parsed.archive = arguments[++i];
    } else if (a.rfind("--", 0) == 0) {
      throw GolfdatUsageError{};
    } else {
      parsed.keys.push_back(a);
    }
  }
  const size_t keys_needed = parsed.list ? 0 : 1;
  if (parsed.keys.size() > keys_needed && NamesDataFile(parsed.keys.back())) {
    parsed.data = parsed.keys.back();
    parsed.keys.pop_back();
  }
  if (parsed.list != parsed.keys.empty()) throw GolfdatUsageError{};
  if (parsed.archive.empty()) parsed.archive = CompanionPath(parsed.data, "DELETED.DTA");
  return parsed;
}

ArchiveContents ReadArchiveFile(const std::string& path, std::ostream& err) {
  ArchiveContents contents = ReadArchive(ReadRegularFile(path, false, "DELETED.DTA file"));
  for (int line : contents.unreadable_lines) {
    err << "golfdat: " << path << ':' << line << ": not an archive line; passed over\n";
  }
  return contents;
}

int ListArchive(const RestoreArguments& parsed, const GolfdatIo& io) {
  const ArchiveContents contents = ReadArchiveFile(parsed.archive, io.err);
  io.out << ListColumnNames() << '\n' << std::string(75, '-') << '\n';
  for (const ArchivedGolfer& a : contents.golfers) io.out << ListLine(a.golfer) << '\n';
  return kGolfdatOk;
}

}  // namespace

int RestoreCommand(const std::vector<std::string>& arguments, const GolfdatIo& io) {
  const RestoreArguments parsed = Parse(arguments);
  if (parsed.list) return ListArchive(parsed, io);

  const DataFileUpdate update(parsed.data);
  if (!update.refusal().empty()) {
    io.err << "golfdat: " << update.refusal() << '\n';
    return kGolfdatTrouble;
  }
  std::set<std::string> in_file;
  const std::vector<GolferRecord> existing =
      DecodeRecords(ReadRegularFile(parsed.data, true, "GOLF.DAT file"));
  for (const GolferRecord& g : existing) in_file.insert(ComparableKeyName(g.KeyName.Text()));
  const ArchiveContents archive = ReadArchiveFile(parsed.archive, io.err);

  std::vector<GolferRecord> restored;
  std::set<std::string> restored_keys;
  std::vector<std::string> faults;
  for (const std::string& typed : parsed.keys) {
    const std::string key = UpperCase(Utf8ToCp437(typed));
    if (!restored_keys.insert(key).second) continue;  // the same key given twice comes once
    const std::string shown = "\"" + Cp437ToUtf8(key) + "\"";
    const auto it =
        FindKeyName(archive.golfers, key, [](const ArchivedGolfer& a) -> const GolferRecord& { return a.golfer; });
    if (in_file.contains(key)) {
      faults.push_back(shown + " is already in " + parsed.data);
    } else if (it == archive.golfers.end()) {
      faults.push_back(shown + " is not in " + parsed.archive);
    } else {
      restored.push_back(it->golfer);
    }
  }
  if (existing.size() + restored.size() > static_cast<size_t>(kMaxRecords)) {
    faults.push_back(std::to_string(existing.size() + restored.size()) +
                     " golfers in all; golf takes at most " + std::to_string(kMaxRecords));
  }
  if (!faults.empty()) {
    for (const std::string& fault : faults) io.err << "golfdat: " << fault << '\n';
    io.err << "golfdat: nothing written\n";
    return kGolfdatFaults;
  }
  const std::string when = JournalTimeNow();
  std::vector<JournalEntry> entries;
  for (const GolferRecord& g : restored) entries.push_back(RestoredEntry(when, g, parsed.archive));
  const std::error_code journal_failure = update.AddGolfers(existing, restored, entries, io.hook);
  io.out << restored.size() << (restored.size() == 1 ? " golfer" : " golfers") << " restored to "
         << parsed.data << '\n';
  return JournalOutcome(update, journal_failure, io.err);
}
