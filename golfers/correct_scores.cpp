#include "golfers/correct_scores.h"

void CorrectScores(Console&, Store&, GolferRecord&, WorkLists&) {}
