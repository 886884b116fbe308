// golf on the terminal types and character sets people use: the menu draws, Page Up and Page
// Down work in browse, Esc leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/golfer_files.h"
#include "tests/e2e/tmux_session.h"

namespace {

// Outside a UTF-8 locale the frame goes out in the terminal's line-drawing set, which tmux
// reports as the VT100 letters of those lines; double lines become single ones.
std::string InLineDrawingSet(const std::string& row) {
  // Double and single lines share a letter, so both "╔" and "┌" become "l". The letters are plain
  // ASCII and match no box, so the order of the pairs does not matter.
  static const std::vector<std::pair<std::string, std::string>> kLetters = {
      {"┌", "l"}, {"╔", "l"}, {"┐", "k"}, {"╗", "k"}, {"└", "m"}, {"╚", "m"}, {"┘", "j"},
      {"╝", "j"}, {"─", "q"}, {"═", "q"}, {"│", "x"}, {"║", "x"}, {"├", "t"}, {"╟", "t"},
      {"┤", "u"}, {"╢", "u"}};
  std::string out = row;
  for (const auto& [box, letter] : kLetters) {
    // The search resumes at the letter just written, which cannot match again: "══╗" becomes
    // "qqk", still one letter per column.
    for (size_t at = out.find(box); at != std::string::npos; at = out.find(box, at)) {
      out.replace(at, box.size(), letter);
    }
  }
  return out;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// infocmp exits with 0 only when it finds the terminfo entry. Without infocmp the shell's own
// failure status counts as unknown too, and the type is left out. The name goes into a shell
// command, so it must be a plain word.
bool TerminalTypeKnown(const std::string& term) {
  return std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) == 0;
}

// The test expects ALPHA first although CHARLIE is first in the file, so browsing in file order
// would fail.
std::vector<GolferRecord> ThreeGolfers() {
  std::vector<GolferRecord> golfers = TaggedGolfers(3, 5);
  const char* keys[] = {"CHARLIE", "ALPHA", "BRAVO"};  // not in key order in the file
  for (int i = 0; i < 3; ++i) golfers[i].KeyName.Set(keys[i]);
  return golfers;
}

TEST(TerminalMatrixEndToEnd, MenuDrawsPagesTurnAndEscLeaves) {
  for (const std::string term : {"xterm-256color", "screen", "tmux-256color", "linux"}) {
    if (!TerminalTypeKnown(term)) {
      std::printf("terminal matrix: %s is not in this machine's terminfo, left out\n", term.c_str());
      continue;
    }
    for (const std::string lang : {"C.UTF-8", "C"}) {
      SCOPED_TRACE("TERM=" + term + " LANG=" + lang);
      const bool utf8 = lang == "C.UTF-8";
      const auto drawn = [&](const std::string& row) { return utf8 ? row : InLineDrawingSet(row); };
      TempFolder dir;
      WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(ThreeGolfers()));
      TmuxOptions options(dir.path);
      options.term = term;
      options.lang = lang;
      TmuxSession golf(options);
      // The capture below is one snapshot with no retry, so the screen must have been drawn before
      // it is taken.
      ASSERT_TRUE(golf.WaitForText("There are currently 3 records in the file"));

      const std::vector<std::string> pane = golf.Capture();
      // Pane indexes start at 0 and columns at 1. The title box spans columns 20 to 61 (a corner,
      // 40 bars, a corner), and the outer frame spans 5 to 76 in the same way with 70 bars.
      EXPECT_EQ(pane[0], drawn(ExpectedRow({{20, "╔" + Repeat("═", 40) + "╗"}})));
      EXPECT_EQ(pane[2], drawn(ExpectedRow({{5, "│"}, {20, "╚" + Repeat("═", 40) + "╝"}, {76, "│"}})));
      EXPECT_EQ(pane[3], drawn(ExpectedRow(
                             {{5, "│"}, {20, "There are currently 3 records in the file"}, {76, "│"}})));
      EXPECT_EQ(pane[14], drawn(ExpectedRow(
                              {{5, "│"}, {20, "7 - Delete a marked golf record"}, {76, "│"}})));
      EXPECT_EQ(pane[19], drawn(ExpectedRow({{5, "└" + Repeat("─", 70) + "┘"}})));
      EXPECT_NE(pane[1].find("G O L F   H A N D I C A P"), std::string::npos) << pane[1];

      golf.Type("2");
      ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
      golf.SendKeys({"Enter"});
      // Page Down to the end and round again, then Page Up back past the start.
      const std::pair<const char*, std::string> steps[] = {
          {nullptr, "1 of 3"},  {"NPage", "2 of 3"}, {"NPage", "3 of 3"},
          {"NPage", "1 of 3"},  {"PPage", "3 of 3"}, {"PPage", "2 of 3"}};
      const char* expected_keys[] = {"ALPHA", "BRAVO", "CHARLIE"};
      for (const auto& [key, counter] : steps) {
        // The first step has no key: it checks the record that browse opens on.
        if (key) golf.SendKeys({key});
        // The counter's first digit picks the key: "3 of 3" gives index 2, CHARLIE. This holds
        // only while positions have one digit.
        const std::string key_name = expected_keys[counter[0] - '1'];
        // Counter and key are looked for in the same capture, so a half-drawn page cannot pass.
        // The space after the name rules out a longer key that merely starts with it.
        ASSERT_TRUE(golf.WaitUntil([&](const std::vector<std::string>& rows) {
          return rows[3].find("Record Number: " + counter) != std::string::npos &&
                 rows[4].find("Key Name: " + key_name + " ") != std::string::npos;
        })) << (key ? key : "start") << " should show " << counter;
      }
      // The first Esc leaves browse and the second ends golf. Waiting for the menu in between
      // shows that the first did not end the program.
      golf.SendKeys({"Escape"});
      ASSERT_TRUE(golf.WaitForText("Enter a Selection (1 - 7)"));
      golf.SendKeys({"Escape"});
      const std::optional<int> status = golf.WaitForExit();
      ASSERT_TRUE(status.has_value());
      if (*status != -1) {
        EXPECT_EQ(*status, 0);
      }
    }
  }
}

}  // namespace
