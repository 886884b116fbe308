#pragma once
// Key texts: an ordinary key is one cp437 character (Enter is 13, Esc 27, Backspace 8); an
// extended key is character 0 followed by its PC scan code.
#include <string>

namespace keys {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kPageUp = std::string("\0I", 2);
inline const std::string kPageDown = std::string("\0Q", 2);
inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);
inline const std::string kHome = std::string("\0G", 2);
inline const std::string kEnd = std::string("\0O", 2);
inline const std::string kInsert = std::string("\0R", 2);
inline const std::string kDelete = std::string("\0S", 2);
// An extended key that means nothing here: a function key or an escape sequence the terminal
// sends that has no PC scan code, or Alt with a key. Like any other key it is a wrong key.
inline const std::string kUnknown = std::string("\0\0", 2);
// F1 to F10 are scan codes 59 to 68; F11 and F12 are 133 and 134.
inline std::string Function(int n) {
  const int code = n <= 10 ? 58 + n : 122 + n;
  return std::string(1, '\0') + static_cast<char>(code);
}
}  // namespace keys
