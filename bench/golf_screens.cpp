/*
 * Decides when a screen has finished arriving by searching the accumulated terminal output, with
 * ten-second limits on the waits for a menu or a text.
 */
#include "bench/golf_screens.h"

#include <stdexcept>

#include "app/main_menu.h"

namespace {

// Looks for dd:dd:dd. A clock still arriving, such as 12:3, fails the length bound and does not
// count yet.
bool ClockAfter(const std::string& output, size_t from) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = from; i + 8 <= output.size(); ++i) {
    const char* t = output.data() + i;
    if (digit(t[0]) && digit(t[1]) && t[2] == ':' && digit(t[3]) && digit(t[4]) && t[5] == ':' &&
        digit(t[6]) && digit(t[7])) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool AwaitMenu(PtyProgram& golf, size_t from) {
  static const std::string kLastLine =
      std::string(MainMenuChoices().back().key) + " - " + MainMenuChoices().back().label;
  return golf.ReadUntil(
      [from](const std::string& output) {
        if (output.size() <= from) return false;
        const size_t last_line = output.find(kLastLine, from);
        return last_line != std::string::npos && ClockAfter(output, last_line);
      },
      std::chrono::seconds(10));
}

void AwaitText(PtyProgram& program, const std::string& text, size_t from) {
  if (!program.ReadUntilText(text, from, std::chrono::seconds(10))) {
    throw std::runtime_error("\"" + text + "\" never appeared");
  }
  // The text may sit mid-screen, so the rest of the update is drained here and cannot count
  // towards the next key.
  size_t bytes = 0;
  program.ReadUpdate(kQuiet, std::chrono::seconds(1), bytes);
}
