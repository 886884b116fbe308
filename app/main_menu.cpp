/*
 * Draws the menu, waits for one key and runs the operation paired with it, again and again until
 * Esc. The loop hands each choice the same store, record buffer and work lists, so what one
 * operation leaves there the next can find. The golfer count is read from the store at each redraw
 * and so follows the latest operation.
 */
#include "app/main_menu.h"

#include <string>

#include "console/keys.h"
#include "console/operation_screen.h"
#include "console/standard_screen.h"
#include "golfers/add_golfers.h"
#include "golfers/browse_records.h"
#include "golfers/change_record.h"
#include "golfers/correct_scores.h"
#include "golfers/view_record.h"
#include "maintenance/filter_marked_records.h"
#include "reports/print_all_records.h"
#include "store/data_file.h"

namespace {

// The menu calls every operation alike; those that need no work lists are given none.
template <void (*Operation)(Console&, Store&, GolferRecord&)>
void WithoutLists(Console& con, Store& store, GolferRecord& buffer, WorkLists&) {
  Operation(con, store, buffer);
}

// Order counts: the prompt takes its range from the first and last keys, so these lines give "1 -
// 7".
const MenuChoice kChoices[] = {
    {"1", "Add new Golfers to the data files ", AddGolfers},
    {"2", "Browse, print/mark/unmark a golfer's records", WithoutLists<BrowseRecords>},
    {"3", "Change a golfer's records or add scores", ChangeRecord},
    {"4", "Correct scores or course ratings", CorrectScores},
    {"5", "Print All Records", WithoutLists<PrintAllRecords>},
    {"6", "View, print/mark/unmark a golfer's record", WithoutLists<ViewRecord>},
    {"7", "Delete a marked golf record", WithoutLists<FilterMarkedRecords>},
};

const MenuChoice* ChoiceOf(const std::string& key) {
  for (const MenuChoice& choice : MainMenuChoices()) {
    if (key == choice.key) return &choice;
  }
  return nullptr;
}

}  // namespace

std::span<const MenuChoice> MainMenuChoices() { return kChoices; }

void DrawMainMenu(Console& con, const Store& store) {
  const std::span<const MenuChoice> choices = MainMenuChoices();
  ClearScreen(con);
  DrawFrame(con);
  CenterText(con, 2, "     G O L F   H A N D I C A P     ");
  Locate(con, 4, 20);
  PrintText(con, "There are currently", Ending::Continue);
  PrintNumber(con, store.RecordCount, Ending::Continue);
  PrintText(con, "records in the file", Ending::NewLine);
  CenterText(con, 5,
             std::string("Enter a Selection (") + choices.front().key + " - " +
                 choices.back().key + ") ");
  CenterText(con, 6, "Or press <Esc> to quit");
  int row = 9;
  for (const MenuChoice& choice : choices) {
    // Seven choices fill rows 9 to 15; a fourteenth would land on row 22, where the wrong-number
    // message goes.
    Locate(con, row++, 20);
    PrintText(con, std::string(choice.key) + " - " + choice.label, Ending::NewLine);
  }
}

void MainMenu(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists) {
  for (;;) {
    DrawMainMenu(con, store);
    WaitKey(con);
    const std::string& key = con.LastKey;
    if (key == keys::kEsc) {
      // A failure to close here reaches the caller, whereas RunProgram's own later close swallows
      // it. That second call still comes, so CloseDataFile has to accept a store already closed.
      CloseDataFile(store);
      ClearScreen(con);
      return;
    }
    if (const MenuChoice* choice = ChoiceOf(key)) {
      choice->operation(con, store, buffer, lists);
    } else {
      Beep(con);
      CenterText(con, 22, " Wrong Number ! Press any key to continue ");
      WaitKey(con);
    }
  }
}
