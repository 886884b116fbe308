#pragma once
// golfdat post SHEET.csv [--rating N] [--dry-run] [--file GOLF.DAT]: a competition's cards
// added to their golfers' scores in one step, the new handicaps shown for review first.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "golfdat/golfdat_io.h"
#include "golfdat/shared_options.h"

struct PostOptions {
  std::string sheet;  // the CSV read, or "-" for cards typed or piped on standard input
  std::string data;   // the GOLF.DAT posted to
  std::optional<int16_t> rating;  // --rating: the course rating of a row that gives none
  bool dry_run = false;           // shows the review only
};

// A whole number from -32768 to 32767, as --rating takes it; nothing for another text.
std::optional<std::string> CourseRatingValue(std::string_view value);

inline constexpr OptionSpec kPostOptionTable[] = {
    {"rating", "N", "the course rating of every row that gives none", {}, CourseRatingValue,
     "a whole number from -32768 to 32767"},
    {"dry-run", "", "checks every row and shows the review; writes nothing"},
    kFileOption,
};

// The options of the words after "post". Throws ArgumentError.
PostOptions PostArguments(ParsedArguments parsed);

// Reads the sheet (standard input for "-", asking only when it is a terminal) and posts it.
// Throws GolfDatUnreadable and std::system_error.
int PostCommand(const PostOptions& options, const GolfdatIo& io);

// Posts the cards. A CSV sheet's columns are found by header name (KeyName and Score needed,
// CourseRating when a row's rating differs from --rating); for "-" each line of `typed` is
// a card as ReadTypedCard reads it. Under golf's lock (unless a dry run) the review is shown
// on io.out, then GOLF.DAT is replaced with the golfers' scores added and one journal line
// per golfer appended. With any fault each is named on io.err as FILE:LINE:COLUMN: text and
// nothing is written (status 1). At a terminal the cards are read up to an empty line, each
// answered with whom it found and the new handicap or what is wrong; a wrong card is left
// out, and after the review the secretary is asked once whether to save.
int PostCards(const PostOptions& options, std::istream& typed, bool terminal,
              const GolfdatIo& io);
