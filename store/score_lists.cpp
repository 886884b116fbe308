/*
 * Copies score pairs 1 to 20 between record and work lists, and frees place 1 for a new pair.
 */
#include "store/score_lists.h"

void CopyScoresFromRecord(const GolferRecord& record, WorkLists& lists) {
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    lists.Scores[k] = record.Score[k];
    lists.CourseRatings[k] = record.CourseRating[k];
  }
}

void CopyScoresToRecord(const WorkLists& lists, GolferRecord& record) {
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    record.Score[k] = lists.Scores[k];
    record.CourseRating[k] = lists.CourseRatings[k];
  }
}

void ShiftPairs(WorkLists& lists) {
  // Counts down so that each score moves on before its place is overwritten; counting up would
  // spread Score 1 everywhere.
  for (int k = layout::kMaxScores - 1; k >= 1; --k) lists.Scores[k + 1] = lists.Scores[k];
  for (int k = layout::kMaxScores - 1; k >= 1; --k) {
    lists.CourseRatings[k + 1] = lists.CourseRatings[k];
  }
  lists.Scores[1] = 0;
  lists.CourseRatings[1] = 0;
}
