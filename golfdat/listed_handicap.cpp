/*
 * Works out which handicap the lists show, and in what words.
 */
#include "golfdat/listed_handicap.h"

#include "golfdat/held_scores.h"

bool HasHandicap(const GolferRecord& golfer) { return golfer.TotalScores > 0; }

ListedHandicap ListHandicap(const GolferRecord& golfer) {
  ListedHandicap listed;
  // Both fields stay empty, so such a golfer gets no "!" either.
  if (!HasHandicap(golfer)) return listed;
  listed.stored = golfer.Handicap;
  const HeldScores held = WorkHeldScores(golfer);
  // Set only on a difference, because the lists take its presence as the sign to print the note.
  if (held.working && held.working->handicap != golfer.Handicap) {
    listed.worked = held.working->handicap;
  }
  return listed;
}

std::string HandicapText(std::optional<int> handicap) {
  return handicap ? std::to_string(*handicap) : "none";
}

std::string WorkedHandicapNote(int worked) {
  return "! its held scores give " + std::to_string(worked) +
         "; adding a score in golf works it out again";
}
