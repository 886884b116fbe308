#include "console/score_label.h"

#include <array>

namespace {
constexpr int kScores = 20;
}  // namespace

std::string ScoreLabel(int k) {
  // Made once: every golfer shown or printed uses the same twenty.
  static const std::array<std::string, kScores + 1> kLabels = [] {
    std::array<std::string, kScores + 1> labels;
    for (int n = 1; n <= kScores; ++n) {
      labels[static_cast<size_t>(n)] = (n < 10 ? "Score  " : "Score ") + std::to_string(n) + ":";
    }
    return labels;
  }();
  return kLabels[static_cast<size_t>(k)];
}
