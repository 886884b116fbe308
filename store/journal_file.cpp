#include "store/journal_file.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "store/data_file.h"
#include "store/file_names.h"
#include "store/journal_line.h"
#include "store/open_file.h"
#include "store/safe_files.h"

namespace {

void Append(const Store& store, const std::string& text) {
  bool created = false;
  OpenFile file = OpenAppendFile(DataPath(store, kJournalFileName), &created);
  AppendLines(file, "\n", {text});
  if (created) SyncDirectory(store.directory);
}

}  // namespace

std::error_code AppendJournal(const Store& store, const std::vector<JournalEntry>& entries) {
  if (entries.empty()) return {};
  try {
    std::string text;
    for (const JournalEntry& entry : entries) text += FormatJournalLine(entry);
    Append(store, text);
    return {};
  } catch (const std::system_error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}
