#include "golfdat/list_html.h"

#include <algorithm>
#include <map>

#include "golfdat/held_scores.h"
#include "golfdat/report_page.h"
#include "text/cp437.h"

namespace {

// Text of a record field for HTML: UTF-8 with the five special characters escaped.
std::string Html(std::string_view cp437) { return HtmlEscaped(Cp437ToUtf8(cp437)); }

std::string Rect(int x, int y, int width, int height, std::string_view css_class,
                 const std::string& title) {
  return "<rect class=\"" + std::string(css_class) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(std::max(height, 1)) + "\"><title>" + title + "</title></rect>";
}

// Bars of the held differentials in pair order, most recent first, drawn from a zero line.
std::string DifferentialChart(const GolferRecord& golfer) {
  const HeldScores held = WorkHeldScores(golfer);
  if (held.scores.empty()) return "";
  constexpr int kBar = 6, kHeight = 36;
  int low = 0, high = 1;
  for (const HeldScore& s : held.scores) {
    low = std::min(low, s.differential);
    high = std::max(high, s.differential);
  }
  const auto y_of = [&](int value) {
    return static_cast<int>((static_cast<long>(high) - value) * (kHeight - 1) / (high - low));
  };
  const int zero = y_of(0);
  const int width = kBar * layout::kMaxScores;
  std::string svg = "<svg class=\"differentials\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(width) + "\" height=\"" + std::to_string(kHeight) +
                    "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(kHeight) +
                    "\" role=\"img\" aria-label=\"differentials\">";
  for (const HeldScore& s : held.scores) {
    const int y = y_of(s.differential);
    const std::string title = "Score " + std::to_string(s.score) + ", course rating " +
                              std::to_string(s.course_rating) + ": " +
                              std::to_string(s.differential) + (s.counts ? " counts" : "");
    svg += Rect((s.pair - 1) * kBar + 1, std::min(y, zero), kBar - 2, std::abs(y - zero),
                s.counts ? "counts" : "other", title);
  }
  svg += "<line x1=\"0\" x2=\"" + std::to_string(width) + "\" y1=\"" + std::to_string(zero) +
         "\" y2=\"" + std::to_string(zero) + "\" stroke=\"#999\"/></svg>";
  return svg;
}

// A bar per band of handicaps, bands of 5 or wider so that there are at most 20 of them.
std::string SpreadChart(const std::vector<GolferRecord>& golfers) {
  if (golfers.empty()) return "<p>No golfers.</p>";
  int low = golfers.front().Handicap, high = low;
  for (const GolferRecord& g : golfers) {
    low = std::min<int>(low, g.Handicap);
    high = std::max<int>(high, g.Handicap);
  }
  const auto floor_to = [](int value, int step) {
    return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
  };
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
    const int n = count.contains(start) ? count[start] : 0;
    const int height = n * (kChartHeight - 14) / most;
    const std::string range = std::to_string(start) + " to " + std::to_string(start + band - 1);
    if (n > 0) {
      svg += Rect(i * kBarWidth + 3, kChartHeight - height, kBarWidth - 6, height, "bar",
                  range + ": " + std::to_string(n));
      svg += "<text x=\"" + std::to_string(i * kBarWidth + kBarWidth / 2) + "\" y=\"" +
             std::to_string(kChartHeight - height - 3) +
             "\" font-size=\"10\" text-anchor=\"middle\">" + std::to_string(n) + "</text>";
    }
    svg += "<text x=\"" + std::to_string(i * kBarWidth + kBarWidth / 2) + "\" y=\"" +
           std::to_string(kChartHeight + 12) + "\" font-size=\"10\" text-anchor=\"middle\">" +
           std::to_string(start) + "</text>";
  }
  svg += "</svg>";
  return "<figure>" + svg + "<figcaption>How the handicaps spread: golfers per band of " +
         std::to_string(band) + ", by the band's lowest handicap</figcaption></figure>";
}

std::string Row(const GolferRecord& g) {
  return "<tr><td>" + Html(g.KeyName.Trimmed()) + (g.IsMarked() ? " *" : "") + "</td><td>" +
         Html(g.LastName.Trimmed()) + "</td><td>" + Html(g.FirstName.Trimmed()) +
         "</td><td class=\"n\">" + std::to_string(g.CardNumber) + "</td><td class=\"n\">" +
         std::to_string(g.Handicap) + "</td><td>" + DifferentialChart(g) + "</td></tr>\n";
}

}  // namespace

std::string HtmlList(const std::vector<GolferRecord>& golfers, const std::string& today) {
  std::string body = SpreadChart(golfers) +
                     "\n<table>\n<thead><tr><th>Key name</th><th>Last name</th><th>First name</th>"
                     "<th class=\"n\">Card</th><th class=\"n\">Handicap</th>"
                     "<th>Differentials (solid: they count)</th></tr></thead>\n<tbody>\n";
  for (const GolferRecord& g : golfers) body += Row(g);
  return HtmlPage("Handicap list", today, body + "</tbody>\n</table>\n");
}
