/*
 * Builds the handicap list as one HTML string. SpreadChart draws the bars for the whole list, Row
 * writes each golfer's table row with a DifferentialChart in its last cell, and HtmlList puts them
 * together and hands them to HtmlPage. Both charts are inline SVG worked out in whole pixels, with
 * y growing downwards, so a higher value has a smaller y. Text from the records goes through Html
 * on its way into the page.
 */
#include "golfdat/list_html.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "golfdat/held_scores.h"
#include "golfdat/listed_handicap.h"
#include "golfdat/report_page.h"
#include "text/cp437.h"

namespace {

// Text of a record field for HTML: UTF-8 with the five special characters escaped.
std::string Html(std::string_view cp437) { return HtmlEscaped(Cp437ToUtf8(cp437)); }

// A bar with a tooltip. A height of 0 is raised to 1, so that a differential of 0 can still be
// seen. The title goes in as it stands, unescaped; both callers make it of numbers and fixed
// words.
std::string Rect(int x, int y, int width, int height, std::string_view css_class,
                 const std::string& title) {
  return "<rect class=\"" + std::string(css_class) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(std::max(height, 1)) + "\"><title>" + title + "</title></rect>";
}

// A number of the chart's scale, right-aligned against the bars at the height given.
std::string ScaleLabel(int x, int y, int value) {
  return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" font-size=\"8\" text-anchor=\"end\">" + std::to_string(value) + "</text>";
}

// Bars of the held differentials in pair order, the most recent round on the left, drawn
// from a zero line, with the scale's highest and lowest values (and 0 between) on the left.
std::string DifferentialChart(const GolferRecord& golfer) {
  const HeldScores held = WorkHeldScores(golfer);
  if (held.scores.empty()) return "";
  constexpr int kBar = 6, kHeight = 36, kScale = 30, kFont = 8;
  // These starting values keep 0 within the scale and high above low, so y_of does not divide by 0
  // even when every differential is 0.
  int low = 0, high = 1;
  for (const HeldScore& s : held.scores) {
    low = std::min(low, s.differential);
    high = std::max(high, s.differential);
  }
  // Maps high to 0 and low to 35, the last pixel row. With low 0 and high 20 a differential of 5
  // gives 15 * 35 / 20 = 26.
  const auto y_of = [&](int value) {
    return static_cast<int>((static_cast<long>(high) - value) * (kHeight - 1) / (high - low));
  };
  const int zero = y_of(0);
  // The width allows for the most scores a record can hold, not for those held, so the charts of
  // all rows are equally wide.
  const int width = kScale + kBar * layout::kMaxScores;
  std::string svg = "<svg class=\"differentials\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(width) + "\" height=\"" + std::to_string(kHeight) +
                    "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(kHeight) +
                    "\" role=\"img\" aria-label=\"differentials, the most recent round on the "
                    "left\">";
  svg += ScaleLabel(kScale - 3, kFont, high) + ScaleLabel(kScale - 3, kHeight, low);
  // The 0 is labelled only where it keeps clear of the other two labels. With low -10 and high 10
  // it lies at 10 * 35 / 20 = 17, within 16 to 28. Without negative values low is itself 0 and
  // already labelled.
  if (low < 0 && zero >= kFont * 2 && zero <= kHeight - kFont) {
    svg += ScaleLabel(kScale - 3, zero + kFont / 2, 0);
  }
  svg += "<line x1=\"" + std::to_string(kScale) + "\" x2=\"" + std::to_string(kScale) +
         "\" y1=\"0\" y2=\"" + std::to_string(kHeight) + "\" stroke=\"#999\"/>";
  for (const HeldScore& s : held.scores) {
    const int y = y_of(s.differential);
    const std::string title = "Pair " + std::to_string(s.pair) +
                              (s.pair == 1 ? ", the most recent" : "") + ": score " +
                              std::to_string(s.score) + ", course rating " +
                              std::to_string(s.course_rating) + ": " +
                              std::to_string(s.differential) + (s.counts ? " counts" : "");
    // The pair number sets the place: pair 1 starts at x 31, pair 3 at 43, each 4 wide with 2
    // between. The smaller y is the top edge, so a negative differential hangs below the zero
    // line.
    svg += Rect(kScale + (s.pair - 1) * kBar + 1, std::min(y, zero), kBar - 2, std::abs(y - zero),
                s.counts ? "counts" : "other", title);
  }
  // Drawn after the bars, so that the zero line lies over them.
  svg += "<line x1=\"" + std::to_string(kScale) + "\" x2=\"" + std::to_string(width) +
         "\" y1=\"" + std::to_string(zero) + "\" y2=\"" + std::to_string(zero) +
         "\" stroke=\"#999\"/></svg>";
  return svg;
}

// A bar per band of handicaps, bands of 5 or wider so that there are at most 20 of them;
// golfers who hold no score yet have no handicap and are counted apart.
std::string SpreadChart(const std::vector<GolferRecord>& all) {
  if (all.empty()) return "<p>No golfers.</p>";
  std::vector<GolferRecord> golfers;
  // Golfers without a score must not reach the lowest and highest below, where their Handicap
  // field would stretch the scale.
  std::copy_if(all.begin(), all.end(), std::back_inserter(golfers), HasHandicap);
  const size_t without = all.size() - golfers.size();
  const std::string none_yet =
      without == 0 ? ""
      : without == 1
          ? "1 golfer holds no score and has no handicap yet"
          : std::to_string(without) + " golfers hold no score and have no handicap yet";
  // From here on there is at least one golfer, so front() exists and most ends up at least 1,
  // which the division for the bar height needs.
  if (golfers.empty()) return "<p>" + none_yet + ".</p>";
  int low = golfers.front().Handicap, high = low;
  for (const GolferRecord& g : golfers) {
    low = std::min<int>(low, g.Handicap);
    high = std::max<int>(high, g.Handicap);
  }
  // Rounds down for negative values as well, where plain division rounds towards 0: with step 5,
  // -3 gives -((3 + 4) / 5 * 5) = -5, and -5 stays -5.
  const auto floor_to = [](int value, int step) {
    return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
  };
  // Doubled until at most 20 bands are left: handicaps from 0 to 120 would take 25 bands of 5, so
  // they get 13 bands of 10.
  int band = 5;
  while ((floor_to(high, band) - floor_to(low, band)) / band + 1 > 20) band *= 2;
  const int first = floor_to(low, band);
  std::map<int, int> count;  // band start to golfers in it
  for (const GolferRecord& g : golfers) ++count[floor_to(g.Handicap, band)];
  int most = 0;
  for (const auto& [start, n] : count) most = std::max(most, n);
  const int bands = (floor_to(high, band) - first) / band + 1;
  constexpr int kBarWidth = 30, kChartHeight = 120, kLabel = 16;
  const int width = bands * kBarWidth;
  std::string svg = "<svg class=\"spread\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(width) + "\" height=\"" +
                    std::to_string(kChartHeight + kLabel) + "\" role=\"img\" "
                    "aria-label=\"how the handicaps spread\">";
  for (int i = 0; i < bands; ++i) {
    const int start = first + i * band;
    // Asking contains first keeps the empty bands from being added to the map by the index.
    const int n = count.contains(start) ? count[start] : 0;
    // The fullest band gets 106 of the 120 pixels, which leaves room for its number above it, at y
    // 11.
    const int height = n * (kChartHeight - 14) / most;
    const std::string range = std::to_string(start) + " to " + std::to_string(start + band - 1);
    if (n > 0) {
      svg += Rect(i * kBarWidth + 3, kChartHeight - height, kBarWidth - 6, height, "bar",
                  range + ": " + std::to_string(n));
      svg += "<text x=\"" + std::to_string(i * kBarWidth + kBarWidth / 2) + "\" y=\"" +
             std::to_string(kChartHeight - height - 3) +
             "\" font-size=\"10\" text-anchor=\"middle\">" + std::to_string(n) + "</text>";
    }
    // Empty bands are labelled too, so the scale runs on without gaps.
    svg += "<text x=\"" + std::to_string(i * kBarWidth + kBarWidth / 2) + "\" y=\"" +
           std::to_string(kChartHeight + 12) + "\" font-size=\"10\" text-anchor=\"middle\">" +
           std::to_string(start) + "</text>";
  }
  svg += "</svg>";
  return "<figure>" + svg + "<figcaption>How the handicaps spread: golfers per band of " +
         std::to_string(band) + ", by the band's lowest handicap" +
         (none_yet.empty() ? "" : "; " + none_yet) + "</figcaption></figure>";
}

std::string Row(const GolferRecord& g) {
  const ListedHandicap handicap = ListHandicap(g);
  std::string row = "<tr><td>" + Html(g.KeyName.Trimmed()) + (g.IsMarked() ? " *" : "") +
                    "</td><td>" + Html(g.LastName.Trimmed()) + "</td><td>" +
                    Html(g.FirstName.Trimmed()) + "</td><td class=\"n\">" +
                    std::to_string(g.CardNumber) + "</td><td class=\"n\">" +
                    HandicapText(handicap.stored) + (handicap.worked ? " !" : "") + "</td><td>" +
                    DifferentialChart(g) + "</td></tr>\n";
  // The note spans the six columns of the heading in HtmlList; a column added there has to be
  // counted here.
  if (handicap.worked) {
    row += "<tr><td colspan=\"6\">" + HtmlEscaped(WorkedHandicapNote(*handicap.worked)) +
           "</td></tr>\n";
  }
  return row;
}

}  // namespace

std::string HtmlList(const std::vector<GolferRecord>& golfers, const std::string& today) {
  std::string body = SpreadChart(golfers) +
                     "\n<table>\n<thead><tr><th>Key name</th><th>Last name</th><th>First name</th>"
                     "<th class=\"n\">Card</th><th class=\"n\">Handicap</th>"
                     "<th>Differentials, the most recent round on the left (solid: they count)</th></tr>"
                     "</thead>\n<tbody>\n";
  for (const GolferRecord& g : golfers) body += Row(g);
  return HtmlPage("Handicap list", today, body + "</tbody>\n</table>\n");
}
