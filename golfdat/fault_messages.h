#pragma once
// How golfdat tells faults: a text from a file or from the command line cut short enough
// that one fault stays one line, and of many faults only so many told.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// The longest text, in characters, that a message shows whole.
inline constexpr size_t kMessageTextCharacters = 40;

// The UTF-8 text as it is, or when longer than kMessageTextCharacters its first ones and
// "...".
std::string MessageText(std::string_view utf8);

// Faults told on a stream one a line, "golfdat: " first, up to a number; past it they are
// only counted, and the count told once at the end, so that a damaged file of any size gives
// a screenful.
class BoundedFaults {
 public:
  static constexpr size_t kMostTold = 10;
  explicit BoundedFaults(std::ostream& err) : err_(err) {}
  // Tells the fault, or counts it past kMostTold.
  void Tell(const std::string& line);
  // "golfdat: " + head + "and N more " + what, when faults were only counted; once.
  void TellRest(const std::string& head, const std::string& what);
  // The faults told and counted.
  size_t count() const { return count_; }

 private:
  std::ostream& err_;
  size_t count_ = 0;
  bool rest_told_ = false;
};
