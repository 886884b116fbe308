#pragma once
// A generated file of golfers for the CSV tests of golfdat.
#include <random>
#include <string>
#include <vector>

#include "tests/store_harness.h"

// Golfers with every field filled from a fixed seed: accented names (cp437), texts with
// commas, quotes and blanks at both ends, negative and extreme numbers.
inline std::vector<GolferRecord> GeneratedGolfers(int count) {
  const std::vector<std::string> firsts = {"Ren\x82", "J\x81rgen", "Jos\x82", "Fran\x87ois",
                                           "Mary, Ann", "\"Bud\"", " Al", "Zo\x89"};
  const std::vector<std::string> lasts = {"M\x81ller", "Pe\xA4" "a", "O'Brien", "Smith, Jr.",
                                          "  de la Cruz", "\xC9tienne", "Quote\"d", ""};
  std::mt19937 random(20261223);
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < count; ++i) {
    std::vector<std::pair<int, int>> pairs;
    const int held = static_cast<int>(random() % 21);
    for (int k = 0; k < held; ++k) {
      pairs.push_back({static_cast<int>(random() % 130), static_cast<int>(random() % 80)});
    }
    GolferRecord g = MakeGolfer("GOLFER " + std::to_string(i) + (i % 3 ? " \x8E" : ""),
                                lasts[random() % lasts.size()], firsts[random() % firsts.size()],
                                pairs, static_cast<int>(random() % 65536) - 32768,
                                static_cast<int>(random() % 60) - 10,
                                i % 4 ? "12-0" + std::to_string(i % 10) + "-93" : "");
    if (i % 5 == 0) g.Mark.Set("*");
    if (i % 7 == 0) g.Score[20] = -32768;  // a pair beyond TotalScores is exported too
    golfers.push_back(g);
  }
  return golfers;
}

