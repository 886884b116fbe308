#pragma once
#include "console/console.h"
#include "store/store.h"

// Menu choice 4: corrects single scores and course ratings; S writes, Esc drops.
void CorrectScores(Console& con, Store& store, GolferRecord& buffer, WorkLists& lists);
