/*
 * Sorts a copy of the samples for each quantile asked for, so the values stay in the order they
 * were added.
 */
#include "bench/figure.h"

#include <algorithm>
#include <cstdio>

double Samples::Quantile(double q) const {
  if (values.empty()) return 0;
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  // Rounds to the nearest rank without interpolating: four samples at 0.5 give index 2, the third
  // smallest, not a mean.
  return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void PrintFigure(const std::string& name, const Samples& golf, const Samples& floor,
                 const char* unit, double target) {
  const double ratio = floor.Median() > 0 ? golf.Median() / floor.Median() : 0;
  std::printf("%-44s golf %8.3f %s (%.3f to %.3f), floor %8.3f %s (%.3f to %.3f), ratio %.2f",
              name.c_str(), golf.Median(), unit, golf.Quantile(0.25), golf.Quantile(0.75),
              floor.Median(), unit, floor.Quantile(0.25), floor.Quantile(0.75), ratio);
  if (target > 0) std::printf(", target <= %.2f", target);
  std::printf("  [%zu samples]\n", golf.values.size());
}
