#include "golfers/add_scores.h"

void AddScores(Console&, GolferRecord&, WorkLists&) {}
