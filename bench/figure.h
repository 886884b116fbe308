#pragma once
// One figure of the benchmark table: golf's samples beside its floor's, taken turn about,
// printed as the two medians with their spread and the ratio of the medians.
#include <string>
#include <vector>

struct Samples {
  std::vector<double> values;
  void Add(double value) { values.push_back(value); }
  // The value below which the fraction q of the samples lie (0.5: the median); 0 when empty.
  double Quantile(double q) const;
  double Median() const { return Quantile(0.5); }
};

// Prints one line: the figure's name, golf's median (quartiles), the floor's, the ratio of
// the medians and the target ratio (none when target <= 0).
void PrintFigure(const std::string& name, const Samples& golf, const Samples& floor,
                 const char* unit, double target);
