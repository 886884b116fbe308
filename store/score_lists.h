#pragma once
// The work lists of scores and course ratings the operations fill before a golfer's scores
// are stored, and the copies between them and the record.
#include <array>
#include <cstdint>

#include "store/golfer_record.h"

// Positions 1 to 30 (element 0 unused); a golfer's record holds positions 1 to kMaxScores.
constexpr int kWorkListLength = 30;
using ScoreList = std::array<int16_t, kWorkListLength + 1>;

struct WorkLists {
  ScoreList Scores{};
  ScoreList CourseRatings{};
};

// The record's score and course-rating pairs 1 to kMaxScores into the lists.
void CopyScoresFromRecord(const GolferRecord& record, WorkLists& lists);
// Pairs 1 to kMaxScores of the lists into the record.
void CopyScoresToRecord(const WorkLists& lists, GolferRecord& record);
// Moves pairs 1 to kMaxScores - 1 one place on, over the pair in kMaxScores, which drops out,
// and empties pair 1 for a new score.
void ShiftPairs(WorkLists& lists);
