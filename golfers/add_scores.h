#pragma once
#include "console/console.h"
#include "store/store.h"

// Adds scores one at a time to the golfer in the buffer, the oldest dropping out after 20,
// with the handicap worked out again after each. Changes the buffer only. Returns how many
// scores were added.
int AddScores(Console& con, GolferRecord& buffer, WorkLists& lists);
