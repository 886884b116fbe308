#pragma once
// A golfer's held scores with their differentials and which of them count towards the
// handicap: the working that the list's charts and golfdat explain show.
#include <optional>
#include <vector>

#include "golfers/handicap_calculation.h"
#include "store/golfer_record.h"

struct HeldScore {
  int pair = 0;          // 1 is the most recent
  int score = 0;
  int course_rating = 0;
  int differential = 0;  // score - course rating
  bool counts = false;   // among the lowest ten (or all, when fewer are held)
};

struct HeldScores {
  // Pairs 1 to min(TotalScores, 20); none when TotalScores is 0 or negative.
  std::vector<HeldScore> scores;
  // The calculation over them, as golf works it out; empty when no score is held.
  std::optional<HandicapWorking> working;
};

// The working of the golfer's handicap. Of equal differentials at the edge of the counted
// ones, the more recent counts (the sum, and so the handicap, is the same either way).
HeldScores WorkHeldScores(const GolferRecord& golfer);
