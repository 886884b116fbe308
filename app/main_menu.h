#pragma once
// The main menu: one table of choices, from which the screen, the prompt's range and the
// loop are made. A new choice is one more line of the table.
#include <span>

#include "console/console.h"
#include "store/golfer_record.h"
#include "store/store.h"

struct MenuChoice {
  const char* key;    // the key that chooses it
  const char* label;  // shown after "key - "
  void (*operation)(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
};

// The choices in the order shown, on rows 9 onward.
std::span<const MenuChoice> MainMenuChoices();

// The main menu cycle until Esc, which closes the data file and clears the screen.
void MainMenu(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
// Draws the main menu: the frame and title, the golfer count, the prompt and the choices.
void DrawMainMenu(Console& con, const Store& store);
