// Keys typed ahead behind an Esc, and the messages of a mark or unmark whose journal line
// cannot be written, in the real program on the real terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/golfer_files.h"
#include "tests/e2e/tmux_session.h"

namespace {

using std::chrono::milliseconds;

size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// Waits until the terminal output recorded in the file holds the piece after its first
// `from` bytes.
bool OutputReaches(const std::string& file, size_t from, const std::string& piece) {
  for (int i = 0; i < 250; ++i) {
    const std::string output = ReadFileBytes(file).value_or("");
    if (output.size() > from && output.find(piece, from) != std::string::npos) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

}  // namespace

// Each write below comes in one read. A terminal's own string or report is one wrong key
// only when the whole of it came; Alt with a string's introducer is one wrong key and the
// keys typed after it are keys: the message, "1" dismisses it, "2" opens Browse.
TEST(KeysEndToEnd, KeysTypedAheadBehindAnEscAreTakenOnePerWaitInOrder) {
  const std::vector<std::string> writes = {
      "\x1bP12", "\x1bX12", "\x1b]12", "\x1b^12", "\x1b_12",  // Alt+Shift+P and the like
      "\x1b]11;rgb:0000/0000/0000\x07" "12",                  // a whole OSC reply
      "\x1bP1$r0m\x1b\\12",                                   // a whole DCS reply
      "\x1b[<0;12;15M12",                                     // a whole SGR mouse report
  };
  TempFolder dir;
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());
  const std::string output = dir.File("output");
  golf.RecordOutput(output);
  for (size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE("write " + std::to_string(i + 1));
    const size_t before = ReadFileBytes(output).value_or("").size();
    golf.SendBytes(writes[i]);
    ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
    ASSERT_TRUE(OutputReaches(output, before, "Browse through Records"));
    // Shown once: the message, and nothing typed after it taken for another wrong key.
    EXPECT_EQ(Occurrences(ReadFileBytes(output).value_or("").substr(before), "Wrong Number"),
              1u);
    EXPECT_EQ(golf.Row(22), ExpectedRow({}));
    EXPECT_EQ(golf.Row(23), ExpectedRow({}));
    golf.SendKeys({"Escape"});
    ASSERT_TRUE(golf.WaitForMenu());
    ASSERT_TRUE(OutputReaches(output, before, "Or press <Esc> to quit"));
  }
  golf.SendKeys({"Escape"});
  EXPECT_TRUE(golf.WaitForExit().has_value());
}

// With GOLF.LOG a folder the mark is written and the journal's failure is told first; the
// key that ends it brings the mark's own message on rows wiped of the failure.
TEST(KeysEndToEnd, MarkAndUnmarkAfterAJournalFailureEachStandOnCleanRows) {
  TempFolder dir;
  std::vector<GolferRecord> golfers = TaggedGolfers(3, 11);
  golfers[0].KeyName.Set("CARTER");
  golfers[1].KeyName.Set("ADAMS");  // record 2, first in key order
  golfers[2].KeyName.Set("BAKER");
  WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(golfers));
  ASSERT_EQ(::mkdir(dir.File("GOLF.LOG").c_str(), 0755), 0);
  TmuxSession golf(dir.path);
  // Presses m or u with ADAMS shown in View or Browse, compares rows 21 to 23 whole at the
  // journal's failure and at the mark's message, and leaves with Esc the screen (back) that
  // comes after them.
  const auto mark_or_unmark = [&](const std::string& key, char mark, int column22,
                                  const std::string& row22, int column23,
                                  const std::string& row23, const std::string& back) {
    const auto rows = [&] {
      return std::vector<std::string>{golf.Row(21), golf.Row(22), golf.Row(23)};
    };
    golf.Type(key);
    ASSERT_TRUE(golf.WaitForText("Saved, but GOLF.LOG"));
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          ExpectedRow({}),
                          ExpectedRow({{8, " Saved, but GOLF.LOG could not be written: "
                                           "Path/File access error "}}),
                          ExpectedRow({{27, " Press any key to continue "}}),
                      }));
    // ADAMS's mark in GOLF.DAT, written before either message.
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")).value_or("").at(214 + 63), mark);
    golf.Type("x");
    ASSERT_TRUE(golf.WaitForText(row22));
    EXPECT_EQ(rows(), (std::vector<std::string>{ExpectedRow({}),
                                                ExpectedRow({{column22, row22}}),
                                                ExpectedRow({{column23, row23}})}));
    golf.Type("x");
    ASSERT_TRUE(golf.WaitForText(back));
    golf.SendKeys({"Escape"});
  };

  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("6");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("(1)  Key Name:  "));
  golf.Type("adams");
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText(" Press <P> to print, <M> to Mark, <U> to unmark "));
  mark_or_unmark("m", '*', 24, "Record is now marked for deletion ", 28,
                 "Press any key to continue ", "Press <ENTER> to view a record");
  ASSERT_TRUE(golf.WaitForMenu());

  golf.Type("2");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to Browse through Records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Press <P> to Print, <M> to Mark, <U> to Unmark "));
  mark_or_unmark("u", ' ', 23, "Record is now unmarked for deletion", 27,
                 " Press any key to continue ", "Press <P> to Print, <M> to Mark, <U> to Unmark ");
  ASSERT_TRUE(golf.WaitForMenu());
  golf.SendKeys({"Escape"});
  EXPECT_TRUE(golf.WaitForExit().has_value());
}
