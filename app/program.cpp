#include "app/program.h"

#include "console/entry_checks.h"
#include "console/keys.h"
#include "console/standard_screen.h"
#include "golfers/add_golfers.h"
#include "golfers/browse_records.h"
#include "golfers/change_record.h"
#include "golfers/correct_scores.h"
#include "golfers/view_record.h"
#include "maintenance/filter_marked_records.h"
#include "reports/print_all_records.h"
#include "store/data_file.h"
#include "store/key_index.h"

void StartUp(Console& con, Store& store, GolferRecord& buffer) {
  ClearScreen(con);
  RecoverDataFile(store);
  OpenDataFile(store);
  if (store.RecordCount > kMaxRecords) {
    const int records = store.RecordCount;
    CloseDataFile(store);
    throw DataFileTooLarge(records);
  }
  if (store.RecordCount != 0) LoadIndex(store, buffer);
}

void DrawMainMenu(Console& con, const Store& store) {
  ClearScreen(con);
  DrawFrame(con);
  CenterText(con, 2, "     G O L F   H A N D I C A P     ");
  Locate(con, 4, 20);
  PrintText(con, "There are currently", Ending::Continue);
  PrintNumber(con, store.RecordCount, Ending::Continue);
  PrintText(con, "records in the file", Ending::NewLine);
  CenterText(con, 5, "Enter a Selection (1 - 7) ");
  CenterText(con, 6, "Or press <Esc> to quit");
  static const char* const kLines[] = {
      "1 - Add new Golfers to the data files ",
      "2 - Browse, print/mark/unmark a golfer's records",
      "3 - Change a golfer's records or add scores",
      "4 - Correct scores or course ratings",
      "5 - Print All Records",
      "6 - View, print/mark/unmark a golfer's record",
      "7 - Delete a marked golf record",
  };
  for (int i = 0; i < 7; ++i) {
    Locate(con, 9 + i, 20);
    PrintText(con, kLines[i], Ending::NewLine);
  }
}

void MainMenu(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  for (;;) {
    DrawMainMenu(con, store);
    WaitKey(con);
    const std::string& key = con.LastKey;
    if (key == keys::kEsc) {
      CloseDataFile(store);
      ClearScreen(con);
      return;
    }
    if (key == "1") {
      AddGolfers(con, store, buffer, lists);
    } else if (key == "2") {
      BrowseRecords(con, store, buffer);
    } else if (key == "3") {
      ChangeRecord(con, store, buffer, lists);
    } else if (key == "4") {
      CorrectScores(con, store, buffer, lists);
    } else if (key == "5") {
      PrintAllRecords(con, store, buffer);
    } else if (key == "6") {
      ViewRecord(con, store, buffer);
    } else if (key == "7") {
      FilterMarkedRecords(con, store, buffer);
    } else {
      Beep(con);
      CenterText(con, 22, " Wrong Number ! Press any key to continue ");
      WaitKey(con);
    }
  }
}
