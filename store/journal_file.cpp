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
  const off_t old_size = file.Size();
  try {
    off_t end = old_size;
    char last = '\n';
    if (old_size > 0 && file.ReadAt(&last, 1, old_size - 1) == 1 && last != '\n') {
      file.WriteAt("\n", 1, end++);
    }
    file.WriteAt(text.data(), text.size(), end);
    file.SyncData();
  } catch (...) {
    // A line cut short by a full disk would be the next line's trouble: take it back.
    if (::ftruncate(file.fd(), old_size) == 0) ::fdatasync(file.fd());
    throw;
  }
  if (created) SyncDirectory(store.directory);
  file.Close();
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
