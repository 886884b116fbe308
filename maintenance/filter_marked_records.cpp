#include "maintenance/filter_marked_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "maintenance/rebuild_index.h"
#include "store/archive_line.h"
#include "store/data_file.h"
#include "store/journal_entry.h"
#include "store/replace_data_file.h"
#include "store/saved_change.h"

namespace {

// The progress rows are meant to be watched while the filter works.
void Show(Console& con) { con.display.Present(con.screen); }

// True on Enter, false on Esc; every other key is ignored.
bool ConfirmFilter(Console& con) {
  ClearWorkArea(con);
  ClearTitle(con);
  CenterText(con, 2, "F I L T E R   D A T A");
  CenterText(con, 5, ">>> W A R N I N G <<<");
  CenterText(con, 8, " This procedure filters GOLF.DAT, removing ");
  CenterText(con, 9, " all records marked for deletion.  The records ");
  CenterText(con, 10, "marked for deletion are added to a sequential ");
  CenterText(con, 11, "file named DELETED.DTA                        ");
  CenterText(con, 13, "Press <ENTER> to delete the marked file(s) ");
  CenterText(con, 14, "Press <ESC> to return to Main Menu   ");
  for (;;) {
    WaitKey(con);
    if (con.LastKey == keys::kEsc) return false;
    if (con.LastKey == keys::kEnter) return true;
  }
}

void ShowArchived(Console& con, int archived) {
  Locate(con, 8, 20);
  PrintText(con, "Putting", Ending::Continue);
  PrintNumber(con, archived, Ending::Continue);
  PrintText(con, "records in ", Ending::Continue);
  PrintText(con, "DELETED.DTA", Ending::NewLine);
}

// Sorts the golfers of the old file into the new one (kept, numbered from 1) and archive
// lines (marked), counting both, with the journal's entry for each.
class Sorter {
 public:
  Sorter(Console& con, DataFileReplacement& kept)
      : con_(con), kept_(kept), when_(TimestampText(con)) {}

  void Take(const GolferRecord& golfer) {
    if (golfer.IsMarked()) {
      lines_.push_back(ArchiveLine(golfer));
      entries_.push_back(GolferEntry(when_, journal::kArchived, golfer));
      ShowArchived(con_, static_cast<int>(lines_.size()));
      return;
    }
    kept_.Add(golfer);
    entries_.push_back(GolferEntry(when_, journal::kKept, golfer));
  }
  int kept() const { return kept_.count(); }
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<JournalEntry>& entries() const { return entries_; }

 private:
  Console& con_;
  DataFileReplacement& kept_;
  std::string when_;
  std::vector<std::string> lines_;
  std::vector<JournalEntry> entries_;
};

// Every record of the old file goes to the sorter exactly once, in the order of the index.
// The file is read in one go, and each entry's own record taken by its record number rather
// than found again by its key, so two records with the same key name (left by an older
// program) are both taken. An entry repeating a record already taken is passed over, and a
// record no entry names is taken at the end: the index cannot make a golfer vanish or
// appear twice.
void TakeAllGolfers(Console& con, Store& store, GolferRecord& buffer, Sorter& sorter) {
  const int count = store.RecordCount;
  const std::vector<RecordBytes> records = ReadRecords(store, 1, count);
  const auto take = [&](int n) {
    buffer = DecodeRecord(records[static_cast<size_t>(n) - 1]);
    sorter.Take(buffer);
  };
  std::vector<bool> taken(static_cast<size_t>(count) + 1, false);
  const int entries = std::min(count, kMaxRecords);
  for (int p = 1; p <= entries; ++p) {
    Locate(con, 6, 20);
    PrintText(con, "Checking Record Number: ", Ending::Continue);
    PrintNumber(con, p, Ending::NewLine);
    ShowProgress(con);
    const int n = store.KeyIndex[static_cast<size_t>(p)].RecordNumber;
    if (n < 1 || n > count || taken[static_cast<size_t>(n)]) continue;
    taken[static_cast<size_t>(n)] = true;
    store.IndexPosition = static_cast<int16_t>(p);
    store.Found = true;
    take(n);
  }
  for (int n = 1; n <= count; ++n) {
    if (!taken[static_cast<size_t>(n)]) take(n);
  }
}

}  // namespace

void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer) {
  FilterMarkedRecords(con, store, buffer, FilterStepHook{});
}

void FilterMarkedRecords(Console& con, Store& store, GolferRecord& buffer,
                         const FilterStepHook& hook) {
  if (!ConfirmFilter(con)) return;
  ClearWorkArea(con);
  LocateCursor(con, 0);

  DataFileReplacement replacement(store, hook);
  Locate(con, 8, 20);
  PrintText(con, "Putting 0 records in ", Ending::Continue);
  PrintText(con, "DELETED.DTA", Ending::NewLine);
  Sorter sorter(con, replacement);
  TakeAllGolfers(con, store, buffer, sorter);
  Locate(con, 10, 20);
  PrintText(con, "GOLF.DAT", Ending::Continue);
  PrintText(con, " now contains", Ending::Continue);
  PrintNumber(con, sorter.kept(), Ending::Continue);
  PrintText(con, "records", Ending::NewLine);
  Show(con);  // the final state of the progress rows
  // The journal is told once the new GOLF.DAT is in place, all the filter's lines in one write.
  const std::error_code journal_failure =
      SaveChange(replacement, sorter.lines(), sorter.entries());

  RebuildIndex(con, store, buffer);
  ReportJournalFailure(con, journal_failure);
  CenterText(con, 23, "Press any key to continue...");
  WaitKey(con);
}
