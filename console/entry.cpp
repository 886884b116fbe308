#include "console/entry.h"

#include "console/console.h"
#include "console/keys.h"
#include "text/trim.h"

namespace {

// Reads one line at the cursor with echo. The line never runs past column 80 of the row the
// typing started on, so Backspace always finds what it erases.
std::string ReadLine(Console& con, EscInEntry esc) {
  Screen& s = con.screen;
  if (s.column > kScreenColumns) s.LineFeed();
  const int start = s.column;
  std::string line;
  for (;;) {
    const std::string key = ReadKey(con);
    if (key == keys::kEnter) break;
    if (key == keys::kEsc) {
      if (esc == EscInEntry::Cancel) throw EntryCancelled{};
      while (!line.empty()) {
        line.pop_back();
        --s.column;
        s.At(s.row, s.column) = Cell{' ', s.fg, s.bg};
      }
      continue;
    }
    if (key == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      --s.column;
      s.At(s.row, s.column) = Cell{' ', s.fg, s.bg};
      continue;
    }
    if (key.size() != 1 || static_cast<uint8_t>(key[0]) < 32 ||
        static_cast<uint8_t>(key[0]) == 127) {
      continue;  // extended and control keys have no meaning in a line
    }
    if (s.column > kScreenColumns || static_cast<int>(line.size()) >= kMaxEntryLength) {
      Beep(con);
      continue;
    }
    line += key;
    s.Put(static_cast<uint8_t>(key[0]));
  }
  con.EntryRow = s.row;
  con.EntryEnd = start + static_cast<int>(line.size()) - 1;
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
  size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return {};
  long value = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return {};
    if (!overflow) value = value * 10 + (text[i] - '0');
    if (value > 32768) overflow = true;
  }
  if (negative) value = -value;
  if (overflow || value > 32767 || value < -32768) return {std::nullopt, true};
  return {static_cast<int16_t>(value), false};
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
