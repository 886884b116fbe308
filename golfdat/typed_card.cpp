/*
 * Splits a typed line at its last commas into key, score and perhaps a course rating, and returns
 * either a filled row or faults, never both. The key goes on as typed; ScorePosting judges it
 * later.
 */
#include "golfdat/typed_card.h"

#include <string>

#include "text/trim.h"
#include "text/whole_number.h"

namespace {

// A typed number: blanks around it allowed, an optional sign.
std::optional<int16_t> TypedNumber(std::string_view text) {
  return ReadWholeNumber(TrimBlanks(text), Sign::kPlusOrMinus).value;
}

}  // namespace

TypedCard ReadTypedCard(std::string_view text, int line) {
  TypedCard card;
  const size_t last = text.rfind(',');
  if (last == std::string_view::npos) {
    card.faults.push_back({line,
                           0,
                           SheetFaultKind::kNotACard,
                           "a card is a key name and a score, a comma between them",
                           {}});
    return card;
  }
  std::string_view key = text.substr(0, last), score = text.substr(last + 1), rating;
  const size_t before = key.rfind(',');
  // The field before the last comma decides. In "SMITH, 85, 72" it is the number 85, so 72 is the
  // rating; in "SMITH, J, 85" it is no number, so the key is "SMITH, J" and 85 the score.
  const bool has_rating = before != std::string_view::npos && TypedNumber(key.substr(before + 1));
  if (has_rating) {
    rating = score;
    score = key.substr(before + 1);
    key = key.substr(0, before);
  }
  SheetRow row;
  row.line = line;
  row.key = std::string(key);
  row.rating_column = has_rating ? 3 : 0;
  const auto number = [&](std::string_view field, const char* name, int column) {
    const std::optional<int16_t> value = TypedNumber(field);
    if (!value) {
      card.faults.push_back({line,
                             column,
                             SheetFaultKind::kBadNumber,
                             std::string(name) + " \"" + TrimBlanks(field) +
                                 "\" is not a whole number from -32768 to 32767",
                             {}});
    }
    return value;
  };
  // When there is a rating, the score has already been read as a number above, so only the rating
  // can still fail.
  const std::optional<int16_t> s = number(score, "Score", 2);
  if (has_rating) row.course_rating = number(rating, "CourseRating", 3);
  if (!card.faults.empty()) return card;
  // An empty fault list means that s holds a value.
  row.score = *s;
  card.row = row;
  return card;
}
