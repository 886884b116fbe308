/*
 * Ranks golfers by how well typed words stand in their names. The typed texts are folded and split
 * into words, a golfer is dropped when one word stands in none of the three fields, and the rest
 * are sorted best first. Hits point into the caller's vector until the copies are made at the end.
 */
#include "golfdat/golfer_search.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "store/key_index.h"
#include "text/fold.h"

namespace {

// How well a word stands in a field: lower is better.
enum Standing { kWholeWord = 0, kWordStart = 1, kWithin = 2, kAbsent = 3 };

// Looks only at the character before `at`; the cast is needed because isalnum is undefined for a
// negative char.
bool WordBoundary(std::string_view text, size_t at) {
  return at == 0 || at == text.size() || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
}

int StandingIn(std::string_view field, std::string_view word) {
  int best = kAbsent;
  // The search resumes one character on, not after the match, and the lowest standing is kept:
  // "ann" in "joann ann" is found at 2 (within) and at 6 (a whole word), so 0 is returned.
  for (size_t at = field.find(word); at != std::string_view::npos; at = field.find(word, at + 1)) {
    if (!WordBoundary(field, at)) {
      best = std::min<int>(best, kWithin);
    } else {
      const size_t end = at + word.size();
      const bool whole =
          end == field.size() || !std::isalnum(static_cast<unsigned char>(field[end]));
      best = std::min<int>(best, whole ? kWholeWord : kWordStart);
    }
  }
  return best;
}

std::vector<std::string> Words(const std::vector<std::string>& typed) {
  std::vector<std::string> words;
  for (const std::string& text : typed) {
    const std::string folded = FoldUtf8(text);
    size_t i = 0;
    while (i < folded.size()) {
      const size_t end = std::min(folded.find(' ', i), folded.size());
      // Blanks in a row give an empty piece, which is skipped: find would match an empty word in
      // every field.
      if (end > i) words.push_back(folded.substr(i, end - i));
      i = end + 1;
    }
  }
  return words;
}

struct Hit {
  bool exact_key;
  int standing;
  const GolferRecord* golfer;
};

std::optional<Hit> Judge(const GolferRecord& g, const std::vector<std::string>& words,
                         const std::string& joined) {
  const std::string fields[] = {FoldCp437(g.KeyName.Trimmed()), FoldCp437(g.LastName.Trimmed()),
                                FoldCp437(g.FirstName.Trimmed())};
  // Without words the joined text is empty and would equal an empty key name, so no golfer counts
  // as exact then.
  Hit hit{!words.empty() && fields[0] == joined, 0, &g};
  for (const std::string& word : words) {
    int best = kAbsent;
    for (const std::string& field : fields) best = std::min(best, StandingIn(field, word));
    if (best == kAbsent) return std::nullopt;
    hit.standing += best;
  }
  return hit;
}

}  // namespace

std::vector<GolferRecord> SearchGolfers(const std::vector<GolferRecord>& golfers,
                                        const std::vector<std::string>& typed) {
  const std::vector<std::string> words = Words(typed);
  std::string joined;
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  std::vector<Hit> hits;
  for (const GolferRecord& g : golfers) {
    if (const std::optional<Hit> hit = Judge(g, words, joined)) hits.push_back(*hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.exact_key != b.exact_key) return a.exact_key;
    if (a.standing != b.standing) return a.standing < b.standing;
    return CompareKeys(a.golfer->KeyName.Text(), b.golfer->KeyName.Text()) < 0;
  });
  std::vector<GolferRecord> found;
  for (const Hit& h : hits) found.push_back(*h.golfer);
  return found;
}
