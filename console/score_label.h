#pragma once
// The label of a score on the screen and on the printer.
#include <string>

// "Score  1:" to "Score 20:": the word, the number right-aligned in two columns, a colon.
std::string ScoreLabel(int k);
