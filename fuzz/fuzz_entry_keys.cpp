/*
 * Runs one of three entry routines on an in-memory console and throws FuzzFailure when its result
 * or the screen left behind breaks a rule. The first four input bytes choose the routine, its
 * options, the cursor's start and the prompt's length; the rest become the keys. An entry that
 * wants more keys than the script holds is ended by an exception, a normal outcome after which the
 * screen is still checked.
 */
#include <deque>
#include <string>

#include "console/console.h"
#include "console/entry.h"
#include "console/printer.h"
#include "fuzz/fuzz_targets.h"
#include "text/trim.h"

namespace {

// Thrown by the key source when the script is used up: the entry was still reading.
struct ScriptEnded {};

class ScriptKeys : public KeySource {
 public:
  std::deque<std::string> queue;
  std::string Poll() override {
    if (queue.empty()) return "";
    std::string key = std::move(queue.front());
    queue.pop_front();
    return key;
  }
  void Wait(int) override {
    if (queue.empty()) throw ScriptEnded{};
  }
};

class QuietDisplay : public Display {
 public:
  void Present(const Screen&) override {}
  void Bell() override {}
};

class StillClock : public Clock {
 public:
  // A fixed time lets the same input replay the same way.
  LocalTime Now() override { return {2026, 12, 23, 9, 5, 7, 0}; }
};

void Check(bool holds, const char* what) {
  if (!holds) throw FuzzFailure(what);
}

// A byte 0 starts an extended key (0 and the next byte), as the console reads them; every
// other byte is one key.
void ScriptKeysFrom(const uint8_t* data, size_t size, ScriptKeys& keys) {
  // Bytes 0, 72, 65 give two keys, the pair 0 72 and then 65; a 0 in last place has no partner and
  // goes in as a one-character key.
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      keys.queue.push_back(std::string(1, '\0') + static_cast<char>(data[i + 1]));
      ++i;
    } else {
      keys.queue.emplace_back(1, static_cast<char>(data[i]));
    }
  }
}

bool TypedByte(char c) {
  // Where char is signed, bytes from 128 up would be negative and fail the test below without this
  // cast.
  const auto b = static_cast<uint8_t>(c);
  return b >= 32 && b != 127;
}

}  // namespace

void FuzzEntryKeys(const uint8_t* data, size_t size) {
  if (size < 4) return;
  // For example 13 (8 + 4 + 1) gives kind 1, Cancel and a question mark.
  const int kind = data[0] % 3;
  const EscInEntry esc = data[0] & 4 ? EscInEntry::Cancel : EscInEntry::Clear;
  const bool question_mark = data[0] & 8;
  const int row = 1 + data[1] % kTextRows;
  const int column = 1 + data[2] % kScreenColumns;
  // 0 to 99 characters, so a prompt can be wider than the 80-column row.
  const std::string prompt(data[3] % 100, 'P');

  QuietDisplay display;
  ScriptKeys keys;
  StillClock clock;
  MemoryPrinterSink printer;
  Console con(display, keys, clock, printer);
  ScriptKeysFrom(data + 4, size - 4, keys);
  Locate(con, row, column);

  // Stays false when an exception ends the entry, since only a finished entry must leave the
  // cursor at column 1.
  bool returned = false;
  try {
    if (kind == 0) {
      EnterNumber(con, prompt, question_mark, esc);
    } else if (kind == 1) {
      const std::string text = EnterText(con, prompt, question_mark, esc);
      Check(text.find(',') == std::string::npos, "EnterText returned a comma");
      Check(text == TrimBlanks(text), "EnterText returned outer blanks");
      Check(text.size() <= static_cast<size_t>(kMaxEntryLength), "EnterText too long");
      for (char c : text) Check(TypedByte(c), "EnterText returned a control character");
    } else {
      const std::string line = EnterLine(con, prompt, esc);
      Check(line.size() <= static_cast<size_t>(kMaxEntryLength), "EnterLine too long");
      for (char c : line) Check(TypedByte(c), "EnterLine returned a control character");
    }
    returned = true;
  } catch (const ScriptEnded&) {
  } catch (const EntryCancelled&) {
    Check(esc == EscInEntry::Cancel, "EntryCancelled without EscInEntry::Cancel");
  }

  const Screen& s = con.screen;
  Check(s.row >= 1 && s.row <= kTextRows, "cursor row outside 1 to 24");
  // Column 81 is allowed: Terminal's Draw shows such a cursor at column 80.
  Check(s.column >= 1 && s.column <= kScreenColumns + 1, "cursor column outside 1 to 81");
  if (returned) Check(s.column == 1, "an entry did not leave the cursor at column 1");
  for (int c = 1; c <= kScreenColumns; ++c) {
    Check(s.At(kScreenRows, c).ch == ' ', "row 25 was written");
  }
}
