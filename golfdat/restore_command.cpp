/*
 * Brings archived golfers back into the data file all at once or not at all, or lists the archive.
 * The typed keys, the archive's and the data file's are compared in one normalized form, made by
 * TypedKeyName and ComparableKeyName. Every key is looked up before anything is written, its
 * faults gathered, and a single fault stops the whole restore.
 */
#include "golfdat/restore_command.h"

#include <algorithm>
#include <set>

#include "golfdat/archive_file.h"
#include "golfdat/data_file_update.h"
#include "golfdat/fault_messages.h"
#include "golfdat/golfer_selection.h"
#include "golfdat/list_text.h"
#include "store/data_file_reader.h"
#include "store/key_name_match.h"
#include "store/store.h"
#include "text/cp437.h"

namespace {

int ListArchive(const RestoreOptions& parsed, const GolfdatIo& io) {
  const std::vector<ArchivedGolfer> golfers = ReadArchive(parsed.archive, {}, io.err);
  io.out << ListColumnNames() << '\n' << std::string(75, '-') << '\n';
  for (const ArchivedGolfer& a : golfers) io.out << ListLine(a.golfer) << '\n';
  return kGolfdatOk;
}

}  // namespace

RestoreOptions RestoreArguments(ParsedArguments parsed) {
  RestoreOptions options;
  options.list = parsed.Has("list");
  options.data = DataFileArgument(parsed, options.list ? 0 : 1);
  if (options.list) NoMoreWords(parsed, 0);
  if (parsed.words.empty() && !options.list) throw ArgumentError("missing key name");
  options.keys = parsed.words;
  const std::optional<std::string> archive = parsed.Value("archive");
  // The default archive is found from options.data, so the data file must be settled first.
  options.archive = archive ? *archive : CompanionPath(options.data, "DELETED.DTA");
  return options;
}

int RestoreCommand(const RestoreOptions& parsed, const GolfdatIo& io) {
  if (parsed.list) return ListArchive(parsed, io);

  // Made before the data file is read and kept until the function returns: the records read below
  // are written back whole, and a change made by golf in between would be lost.
  const DataFileUpdate update(parsed.data);
  if (!update.refusal().empty()) {
    io.err << "golfdat: " << update.refusal() << '\n';
    return kGolfdatTrouble;
  }
  std::set<std::string> in_file;
  const std::vector<GolferRecord> existing = ReadWholeRecords(parsed.data, true);
  for (const GolferRecord& g : existing) in_file.insert(ComparableKeyName(g.KeyName.Text()));
  std::set<std::string> typed_keys;
  for (const std::string& typed : parsed.keys) typed_keys.insert(TypedKeyName(typed));
  // Only the golfers a typed key can name are kept from the archive.
  const std::vector<ArchivedGolfer> archive = ReadArchive(
      parsed.archive,
      [&](const GolferRecord& g) { return typed_keys.contains(ComparableKeyName(g.KeyName.Text())); },
      io.err);

  std::vector<GolferRecord> restored;
  std::set<std::string> restored_keys;
  std::vector<std::string> faults;
  for (const std::string& typed : parsed.keys) {
    const std::string key = TypedKeyName(typed);
    // Keys are compared after TypedKeyName, so two spellings it makes equal count as one. Skipping
    // here, before the checks, also keeps a repeated key from being told as a fault twice.
    if (!restored_keys.insert(key).second) continue;  // the same key given twice comes once
    const std::string shown = "\"" + MessageText(Cp437ToUtf8(key)) + "\"";
    const auto it =
        FindKeyName(archive, key, [](const ArchivedGolfer& a) -> const GolferRecord& { return a.golfer; });
    // Tested before the archive, so a key found in both places is told as already in the data file
    // and never added a second time.
    if (in_file.contains(key)) {
      faults.push_back(shown + " is already in " + parsed.data);
    } else if (it == archive.end()) {
      faults.push_back(shown + " is not in " + parsed.archive);
    } else {
      restored.push_back(it->golfer);
    }
  }
  // Counts only the golfers that passed the checks above. An existing file one short of
  // kMaxRecords takes one golfer; two give a fault, told along with those of the keys.
  if (existing.size() + restored.size() > static_cast<size_t>(kMaxRecords)) {
    faults.push_back(std::to_string(existing.size() + restored.size()) +
                     " golfers in all; golf takes at most " + std::to_string(kMaxRecords));
  }
  if (!faults.empty()) {
    BoundedFaults told(io.err);
    for (const std::string& fault : faults) told.Tell(fault);
    told.TellRest("", "faults");
    io.err << "golfdat: nothing written\n";
    return kGolfdatFaults;
  }
  // One time is taken for all the entries, so the golfers of one restore share it in the journal.
  const std::string when = JournalTimeNow();
  std::vector<JournalEntry> entries;
  for (const GolferRecord& g : restored) entries.push_back(RestoredEntry(when, g, parsed.archive));
  // The existing golfers are handed over together with the restored ones. A journal failure comes
  // back as a code, so the restore is still reported on io.out before JournalOutcome settles the
  // exit status.
  const std::error_code journal_failure = update.AddGolfers(existing, restored, entries, io.hook);
  io.out << restored.size() << (restored.size() == 1 ? " golfer" : " golfers") << " restored to "
         << parsed.data << '\n';
  return JournalOutcome(update, journal_failure, io.err);
}
