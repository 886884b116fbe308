/*
 * Shortens quoted text by characters instead of bytes and caps how many faults reach the stream.
 */
#include "golfdat/fault_messages.h"

std::string MessageText(std::string_view utf8) {
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // a continuation byte
    // At the first byte of the 41st character, i is the cut, so no UTF-8 sequence is split.
    if (++characters > kMessageTextCharacters) return std::string(utf8.substr(0, i)) + "...";
  }
  return std::string(utf8);
}

void BoundedFaults::Tell(const std::string& line) {
  if (++count_ <= kMostTold) err_ << "golfdat: " << line << '\n';
}

void BoundedFaults::TellRest(const std::string& head, const std::string& what) {
  if (count_ <= kMostTold || rest_told_) return;
  err_ << "golfdat: " << head << "and " << count_ - kMostTold << " more " << what << '\n';
  rest_told_ = true;
}
