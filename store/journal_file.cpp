/*
 * Turns the entries into one text and appends it to GOLF.LOG, handing file failures back as an
 * error code. An exception from the caller's step is wrapped on its way through the append, so
 * that AppendJournal can tell it from the journal's own and rethrow it unchanged.
 */
#include "store/journal_file.h"

#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <string>

#include "store/data_file.h"
#include "store/file_names.h"
#include "store/journal_line.h"
#include "store/open_file.h"
#include "store/safe_files.h"

namespace {

// A failure of the caller's step between the write and the sync, which is not the journal's.
struct CallerFailure {
  std::exception_ptr error;
};

void Append(const Store& store, const std::string& text, const std::function<void()>& written) {
  bool created = false;
  OpenFile file = OpenAppendFile(DataPath(store, kJournalFileName), &created);
  std::function<void()> between;
  if (written) {
    between = [&] {
      file.StartWriteback();
      try {
        written();
      } catch (...) {
        // Unwrapped, a std::system_error from written would be caught below as a journal failure
        // and returned as a code.
        throw CallerFailure{std::current_exception()};
      }
    };
  }
  AppendLines(file, "\n", {text}, between);
  if (created && !written) SyncDirectory(store.directory);
}

}  // namespace

std::error_code AppendJournal(const Store& store, const std::vector<JournalEntry>& entries,
                              const std::function<void()>& written) {
  // Leaves before the file is opened: an empty list creates no GOLF.LOG and does not run written.
  if (entries.empty()) return {};
  try {
    std::string text;
    for (const JournalEntry& entry : entries) text += FormatJournalLine(entry);
    Append(store, text, written);
    return {};
  } catch (const CallerFailure& failure) {
    std::rethrow_exception(failure.error);
  } catch (const std::system_error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
}
