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
