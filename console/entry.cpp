#include "console/entry.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "text/trim.h"
#include "text/whole_number.h"

namespace {

constexpr char kCtrlU = 21;

// Reads one line at the cursor with echo and line editing: Left, Right, Home and End move
// within the line, typed characters go in at the cursor, Backspace and Delete take out the
// character before and under it, Ctrl+U clears the line. The line never runs past column 80
// of the row the typing started on, so every character of it stays on the screen.
std::string ReadLine(Console& con, EscInEntry esc) {
  Screen& s = con.screen;
  if (s.column > kScreenColumns) s.LineFeed();
  const int start = s.column;
  const size_t room = std::min<size_t>(kScreenColumns + 1 - start, kMaxEntryLength);
  std::string line;
  size_t at = 0;       // the cursor's place in the line
  size_t reached = 0;  // the longest the line has been: what the typing covered on the row
  // Shows the line from place `from` on, and a blank where its last character was.
  const auto show = [&](size_t from, size_t old_length) {
    for (size_t i = from; i < std::max(line.size(), old_length); ++i) {
      const uint8_t ch = i < line.size() ? static_cast<uint8_t>(line[i]) : ' ';
      s.At(s.row, start + static_cast<int>(i)) = Cell{ch, s.fg, s.bg};
    }
  };
  for (;;) {
    s.column = start + static_cast<int>(at);
    const std::string key = ReadKey(con);
    const size_t length = line.size();
    if (key == keys::kEnter) break;
    if (key == keys::kEsc && (esc == EscInEntry::Cancel ||
                              (esc == EscInEntry::CancelWhenEmpty && line.empty()))) {
      throw EntryCancelled{};
    }
    if (key == keys::kEsc || key == std::string(1, kCtrlU)) {
      line.clear();
      at = 0;
      show(0, length);
    } else if (key == keys::kBackspace) {
      if (at == 0) continue;
      line.erase(--at, 1);
      show(at, length);
    } else if (key == keys::kDelete) {
      if (at == length) continue;
      line.erase(at, 1);
      show(at, length);
    } else if (key == keys::kLeft) {
      if (at > 0) --at;
    } else if (key == keys::kRight) {
      if (at < length) ++at;
    } else if (key == keys::kHome) {
      at = 0;
    } else if (key == keys::kEnd) {
      at = length;
    } else if (key.size() != 1 || static_cast<uint8_t>(key[0]) < 32 ||
               static_cast<uint8_t>(key[0]) == 127) {
      continue;  // other extended and control keys have no meaning in a line
    } else if (length >= room) {
      Beep(con);
    } else {
      line.insert(at++, key);
      show(at - 1, length);
      reached = std::max(reached, line.size());
    }
  }
  con.EntryRow = s.row;
  con.EntryEnd = start + static_cast<int>(reached) - 1;
  s.LineFeed();
  return line;
}

void WritePrompt(Console& con, std::string_view prompt, bool question_mark) {
  PrintText(con, prompt, Ending::Continue);
  if (question_mark) PrintText(con, "? ", Ending::Continue);
}

void Redo(Console& con, bool overflow) {
  if (overflow) PrintText(con, "Overflow", Ending::NewLine);
  PrintText(con, "Redo from start", Ending::NewLine);
}

}  // namespace

NumberParse ParseNumberEntry(std::string_view line) {
  const std::string text = TrimBlanks(line);
  if (text.empty()) return {int16_t{0}, false};
  return ReadWholeNumber(text, Sign::kPlusOrMinus);
}

int16_t EnterNumber(Console& con, std::string_view prompt, bool question_mark,
                    EscInEntry esc) {
  for (;;) {
    WritePrompt(con, prompt, question_mark);
    const std::string line = ReadLine(con, esc);
    const NumberParse parse = ParseNumberEntry(line);
    if (parse.value) return *parse.value;
    Redo(con, parse.overflow);
  }
}

std::string EnterText(Console& con, std::string_view prompt, bool question_mark,
                      EscInEntry esc) {
  for (;;) {
    WritePrompt(con, prompt, question_mark);
    const std::string line = ReadLine(con, esc);
    if (line.find(',') == std::string::npos) return TrimBlanks(line);
    Redo(con, false);
  }
}

std::string EnterLine(Console& con, std::string_view prompt, EscInEntry esc) {
  WritePrompt(con, prompt, false);
  return ReadLine(con, esc);
}
