#include "console/score_label.h"

#include <cstdio>

std::string ScoreLabel(int k) {
  char label[16];
  std::snprintf(label, sizeof label, "Score%3d:", k);
  return label;
}
