/*
 * Explains in words and numbers how a golfer's handicap comes about. ExplainCommand reads the
 * records, finds the one with the typed key name and prints the text of ExplainHandicap, or tells
 * on err that there is none. ExplainHandicap takes the held scores and their result from
 * WorkHeldScores and puts them into text: the table, which differentials count, ties, then sum,
 * average and handicap. The stored handicap is compared with the one worked out and a difference
 * is told, not corrected.
 */
#include "golfdat/explain_command.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "golfdat/golfer_selection.h"
#include "golfdat/held_scores.h"
#include "store/data_file_reader.h"
#include "text/cp437.h"

namespace {

// numerator / denominator in decimal with at most two places, "..." when it goes on.
std::string Decimal(long numerator, long denominator) {
  // The sign is worked out apart, since the whole part alone would lose it: -1 / 3 has 0 whole,
  // yet must read -0.33...
  const bool negative = (numerator < 0) != (denominator < 0) && numerator != 0;
  const long n = std::labs(numerator), d = std::labs(denominator);
  const long hundredths = n * 100 / d;
  std::string text = (negative ? "-" : "") + std::to_string(hundredths / 100);
  // Adding 100 keeps a leading zero: 5 hundredths become 105, then 05.
  std::string places = std::to_string(100 + hundredths % 100).substr(1);
  while (!places.empty() && places.back() == '0') places.pop_back();
  if (!places.empty()) text += "." + places;
  // A remainder means that further places were cut off, not rounded: 25 / 3 gives 8.33..., while
  // 85 / 10 gives 8.5.
  if (n * 100 % d != 0) text += "...";
  return text;
}

std::string Plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string TableLine(const HeldScore& s) {
  char line[80];
  // The widths put each number's last digit under the last letter of its heading in
  // ExplainHandicap, so the two must change together.
  std::snprintf(line, sizeof line, "%4d%7d%15d%14d  %s\n", s.pair, s.score, s.course_rating,
                s.differential, s.counts ? "yes" : "no");
  return line;
}

std::string WhichCount(int held) {
  // held is at least 1 here, as ExplainHandicap returns earlier when no score is held.
  if (held < 10) {
    return (held == 1 ? "The one differential counts" : "All " + std::to_string(held) +
                                                           " differentials count") +
           ": fewer than ten scores are held.\n";
  }
  if (held == 10) return "All 10 differentials count: the handicap counts the lowest ten.\n";
  return "The lowest 10 of the " + std::to_string(held) +
         " differentials count: the handicap counts the lowest\n"
         "ten of the last twenty scores, so the " + Plural(held - 10, "highest does", "highest do") +
         " not count.\n";
}

// Of equal differentials at the edge of the lowest ten, the more recent count: told when
// some of them count and some do not.
std::string EdgeTies(const HeldScores& held) {
  int edge = INT_MIN;
  for (const HeldScore& s : held.scores) {
    // The edge is the highest differential that counts; a tie matters only there, where equal ones
    // can fall on both sides.
    if (s.counts) edge = std::max(edge, s.differential);
  }
  std::string counted, left_out;
  for (const HeldScore& s : held.scores) {
    if (s.differential != edge) continue;
    std::string& list = s.counts ? counted : left_out;
    list += (list.empty() ? "" : ", ") + std::to_string(s.pair);
  }
  if (left_out.empty()) return "";
  return "The differential " + std::to_string(edge) +
         " stands at the edge of the lowest ten more than once: the more recent\n"
         "rounds count (pairs " + counted + "), the older not (pairs " + left_out +
         "); the sum is the same either way.\n";
}

std::string Working(const HeldScores& held) {
  // Needs held.working to be set; ExplainHandicap comes here only with scores held.
  const HandicapWorking& w = *held.working;
  std::string text = "Sum: ";
  bool first = true;
  for (const HeldScore& s : held.scores) {
    if (!s.counts) continue;
    // A minus becomes the operator, except on the first number: 12, -3 and 5 read 12 - 3 + 5 = 14.
    text += (first ? "" : s.differential < 0 ? " - " : " + ") +
            std::to_string(first ? s.differential : std::abs(s.differential));
    first = false;
  }
  if (w.count > 1) text += " = " + std::to_string(w.sum);
  text += "\n";
  text += "Average: " + std::to_string(w.sum) + " / " + std::to_string(w.count) + " = " +
          Decimal(w.sum, w.count) + ", rounded (a half to the even number): " +
          std::to_string(w.average) + "\n";
  // Only stored pairs whose differences no entry lets in take it beyond what a record holds.
  const long hundredths = w.average * 96L;
  // In hundredths, the bounds are 32767.50 and -32768.50, half a unit beyond a signed 16-bit
  // number. An average of 34132 gives 32766.72 and still fits as 32767; 34133 gives 32767.68,
  // which would round to 32768 and is told as held.
  const bool held_in = hundredths > 3276750 || hundredths < -3276850;
  text += "Handicap: " + std::to_string(w.average) + " x 0.96 = " + Decimal(hundredths, 100) +
          (held_in ? ", rounded the same way and held to what a record holds: "
                   : ", rounded the same way: ") +
          std::to_string(w.handicap) + "\n";
  return text;
}

}  // namespace

std::string ExplainHandicap(const GolferRecord& golfer) {
  const HeldScores held = WorkHeldScores(golfer);
  std::string text = "Key name: " + Cp437ToUtf8(golfer.KeyName.Trimmed()) + "\n";
  text += "Golfer: " + Cp437ToUtf8(golfer.FirstName.Trimmed()) + " " +
          Cp437ToUtf8(golfer.LastName.Trimmed()) + ", card number " +
          std::to_string(golfer.CardNumber) + "\n";
  text += "Scores held: " + std::to_string(held.scores.size()) + " (pair 1 is the most recent)\n";
  if (golfer.TotalScores > layout::kMaxScores) {
    text += "The record says " + std::to_string(golfer.TotalScores) +
            " scores; only the last 20 are kept, and those are used.\n";
  }
  if (held.scores.empty()) {
    return text + "\nNo scores are held, so the golfer has no handicap yet: golf works one out when\n"
                  "the first score is added. The lists show none (the record's Handicap holds " +
           std::to_string(golfer.Handicap) + ").\n";
  }
  text += "\nPair  Score  Course rating  Differential  Counts\n";
  for (const HeldScore& s : held.scores) text += TableLine(s);
  text += "\n" + WhichCount(static_cast<int>(held.scores.size()));
  text += EdgeTies(held);
  text += Working(held);
  text += "Stored handicap: " + std::to_string(golfer.Handicap);
  if (held.working && held.working->handicap != golfer.Handicap) {
    text += ", not the " + std::to_string(held.working->handicap) +
            " worked out here: correcting a score or a course\nrating leaves the handicap as it"
            " was until the next score is added";
  }
  return text + "\n";
}

ExplainOptions ExplainArguments(ParsedArguments parsed) {
  ExplainOptions options;
  options.data = DataFileArgument(parsed, 1);
  options.key = OnlyWord(parsed, "key name");
  return options;
}

int ExplainCommand(const ExplainOptions& options, const GolfdatIo& io) {
  const std::string key = TypedKeyName(options.key);
  const std::string& path = options.data;
  const std::vector<GolferRecord> golfers = ReadWholeRecords(path, false);
  // The spelled-out return type hands back a reference; without it the lambda would copy each
  // record it is asked for. found points into golfers, which must outlive it.
  const auto found = FindKeyName(golfers, key, [](const GolferRecord& g) -> const GolferRecord& { return g; });
  if (found != golfers.end()) {
    io.out << ExplainHandicap(*found);
    return kGolfdatOk;
  }
  // The key is shown as it was searched for, after TypedKeyName, and turned into UTF-8 for the
  // message.
  io.err << "golfdat: " << path << ": no golfer has the key name \"" << Cp437ToUtf8(key)
         << "\"\n";
  return kGolfdatFaults;
}
