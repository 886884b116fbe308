/*
 * Ranks the stored key names by how near they come to a typed one. ClosestKeyNames folds the typed
 * name once, Judge gives each golfer's key a Nearness with the help of LettersOff, SortedWords and
 * SameStart, and whatever is not kFar is sorted and cut to the number asked for. The folded texts
 * serve for comparing alone; the names returned are the stored ones.
 */
#include "golfdat/key_suggestions.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "store/key_index.h"
#include "text/fold.h"

namespace {

// The order here is the ranking: ClosestKeyNames sorts by these values, so moving one changes
// which names come first.
enum class Nearness { kSameButCase, kWordsReordered, kOneOff, kSameStart, kTwoOff, kFar };

// The words of a folded text, sorted: runs of letters and digits.
std::vector<std::string> SortedWords(std::string_view folded) {
  std::vector<std::string> words;
  std::string word;
  // The blank added at the end closes the last word, which would otherwise not be pushed.
  for (char c : std::string(folded) + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  std::sort(words.begin(), words.end());
  return words;
}

size_t SameStart(std::string_view a, std::string_view b) {
  return static_cast<size_t>(
      std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
      a.begin());
}

struct Candidate {
  Nearness nearness;
  int off;
  size_t start;
  std::string key;
};

Candidate Judge(const std::string& typed, const std::vector<std::string>& typed_words,
                std::string key) {
  const std::string folded = FoldCp437(key);
  const int off = LettersOff(typed, folded, 2);
  const size_t start = SameStart(typed, folded);
  const size_t shorter = std::min(typed.size(), folded.size());
  Nearness n = Nearness::kFar;
  // The first test that holds decides: SMITH against SMITHS has the same start too, but is one
  // letter off and so kOneOff.
  if (off == 0) {
    n = Nearness::kSameButCase;
  } else if (typed_words.size() > 1 && SortedWords(folded) == typed_words) {
    n = Nearness::kWordsReordered;
  } else if (off == 1) {
    n = Nearness::kOneOff;
  } else if (shorter >= 2 && (start == shorter || start >= 4)) {
    // One letter is too little to match by start. JON against JONES has start 3, all of the
    // shorter text, so it ranks here although it is two letters off.
    n = Nearness::kSameStart;
  } else if (off == 2) {
    n = Nearness::kTwoOff;
  }
  return {n, off, start, std::move(key)};
}

}  // namespace

int LettersOff(std::string_view a, std::string_view b, int limit) {
  const int la = static_cast<int>(a.size()), lb = static_cast<int>(b.size());
  // Each letter of difference in length costs at least one insertion or deletion.
  if (std::abs(la - lb) > limit) return limit + 1;
  // Three rows of the table: two rows back, the last row and the one being filled.
  std::vector<int> before(static_cast<size_t>(lb) + 1), last(before.size()), row(before.size());
  for (int j = 0; j <= lb; ++j) last[static_cast<size_t>(j)] = j;
  for (int i = 1; i <= la; ++i) {
    row[0] = i;
    int lowest = i;
    for (int j = 1; j <= lb; ++j) {
      const auto J = static_cast<size_t>(j);
      const int change = a[static_cast<size_t>(i - 1)] == b[J - 1] ? 0 : 1;
      int d = std::min({last[J] + 1, row[J - 1] + 1, last[J - 1] + change});
      if (i > 1 && j > 1 && a[static_cast<size_t>(i - 1)] == b[J - 2] &&
          a[static_cast<size_t>(i - 2)] == b[J - 1]) {
        // Swapped neighbours count once: AB to BA gives before[0] + 1 = 1, where two changes would
        // give 2.
        d = std::min(d, before[J - 2] + 1);
      }
      row[J] = d;
      lowest = std::min(lowest, d);
    }
    // Later rows cannot come back below the limit. Even a swap, which reaches two rows back, costs
    // no less than an entry of this row.
    if (lowest > limit) return limit + 1;
    // The filled row becomes last, last becomes before, and the oldest storage is filled anew.
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[static_cast<size_t>(lb)], limit + 1);
}

std::vector<std::string> ClosestKeyNames(const std::vector<GolferRecord>& golfers,
                                         std::string_view typed, size_t most) {
  const std::string folded = FoldCp437(TrimTrailingBlanks(typed));
  const std::vector<std::string> words = SortedWords(folded);
  std::vector<Candidate> near;
  for (const GolferRecord& g : golfers) {
    Candidate c = Judge(folded, words, g.KeyName.Trimmed());
    if (c.nearness != Nearness::kFar) near.push_back(std::move(c));
  }
  std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) {
    if (a.nearness != b.nearness) return a.nearness < b.nearness;
    if (a.off != b.off) return a.off < b.off;
    if (a.start != b.start) return a.start > b.start;
    return CompareKeys(a.key, b.key) < 0;
  });
  std::vector<std::string> keys;
  for (Candidate& c : near) {
    if (keys.size() == most) break;
    // Golfers who share a key name give it once.
    if (std::find(keys.begin(), keys.end(), c.key) == keys.end()) keys.push_back(std::move(c.key));
  }
  return keys;
}
