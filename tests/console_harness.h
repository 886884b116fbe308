#pragma once
// Test doubles for the console's devices and a console on them.
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/keys.h"
#include "text/cp437.h"

// Thrown when the operation under test waits for a key and the script has none left.
struct KeysExhausted {};

class ScriptedKeys : public KeySource {
 public:
  // Each byte of the cp437 text is one key.
  void Type(std::string_view cp437) {
    for (char c : cp437) queue_.emplace_back(1, c);
  }
  // A UTF-8 text typed key by key, as the terminal would map it to cp437.
  void TypeUtf8(std::string_view utf8) { Type(Utf8ToCp437(utf8)); }
  // The text and Enter.
  void Line(std::string_view cp437) {
    Type(cp437);
    Key(keys::kEnter);
  }
  void Key(const std::string& key) { queue_.push_back(key); }
  bool Empty() const { return queue_.empty(); }
  size_t Left() const { return queue_.size(); }

  std::string Poll() override {
    if (queue_.empty()) return "";
    std::string key = queue_.front();
    queue_.pop_front();
    return key;
  }
  void Wait(int) override {
    if (queue_.empty()) throw KeysExhausted{};
  }

 private:
  std::deque<std::string> queue_;
};

class NullDisplay : public Display {
 public:
  void Present(const Screen&) override { ++presents; }
  void Bell() override { ++bells; }
  int presents = 0;
  int bells = 0;
};

class FixedClock : public Clock {
 public:
  LocalTime Now() override { return now; }
  LocalTime now{2026, 12, 23, 9, 5, 7, 0};
};

// An 80-column UTF-8 row of blanks with the given UTF-8 texts placed at their columns.
inline std::string RowWith(std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string row(80, ' ');
  for (const auto& [column, text] : items) {
    const std::string cp = Utf8ToCp437(text);
    for (size_t i = 0; i < cp.size() && column - 1 + i < 80; ++i) row[column - 1 + i] = cp[i];
  }
  return Cp437ToUtf8(row);
}

// A console on scripted keys, a fixed clock and an in-memory printer.
struct ConsoleHarness {
  // Runs the operation until it returns (true) or waits for a key the script lacks (false).
  bool Run(const std::function<void()>& operation) {
    try {
      operation();
      return true;
    } catch (const KeysExhausted&) {
      return false;
    }
  }
  std::string Row(int row) const { return con.screen.RowText(row); }

  NullDisplay display;
  ScriptedKeys keys;
  FixedClock clock;
  MemoryPrinterSink printer;
  Console con{display, keys, clock, printer};
};
