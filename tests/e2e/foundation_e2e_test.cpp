// The real golf on a real terminal (tmux): the menu as the terminal shows it, keys as the
// terminal sends them, the ways out, and the refusals that must change nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "store/golfer_record.h"
#include "tests/e2e/tmux_session.h"

namespace {

using std::chrono::seconds;

// Runs the built golf program in tmux panes and checks what a user would see: the captured rows,
// the terminal flags, the exit status and the files left in the folder. Each test makes its own
// temporary folder, so no state passes between tests. The usual path is to start a session, wait
// for the menu, send a key, then wait until the screen shows its effect before sending more. Those
// waits matter because the program draws in its own time, and a key sent too early could be spent
// on dismissing an old message.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  // Whole strings are appended because a box-drawing character takes several bytes in UTF-8; n
  // counts characters, and zero or less gives an empty string.
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The terminal as golf should leave it: normal screen, cursor shown, keypad mode off.
void ExpectTerminalRestored(const TmuxSession& golf) {
  EXPECT_EQ(golf.Format("#{alternate_on}"), "0");
  EXPECT_EQ(golf.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(golf.Format("#{keypad_flag}"), "0");
  EXPECT_EQ(golf.Format("#{keypad_cursor_flag}"), "0");
  // The flags alone would not show a menu that was drawn on the normal screen and left there, so
  // the rows are searched for its title too.
  for (const std::string& row : golf.Capture()) {
    EXPECT_EQ(row.find("G O L F"), std::string::npos) << row;
  }
}

TEST(TmuxHarness, ReportsThePaneAndTheExitStatus) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.program = "/bin/sh";
  // The octal bytes 303 251 are é in UTF-8, so this also proves that text beyond ASCII survives
  // the capture. The read keeps the shell alive until Enter, and status 3 cannot be mistaken for
  // an ordinary success.
  options.arguments = {"-c", "printf 'h\\303\\251llo'; read x; exit 3"};
  TmuxSession shell(options);
  ASSERT_TRUE(shell.WaitForText("héllo"));
  EXPECT_EQ(shell.Row(1), ExpectedRow({{1, "héllo"}}));
  shell.SendKeys({"Enter"});
  EXPECT_EQ(shell.WaitForExit(), 3);
}

TEST(Foundation, MenuAppearsExactlyInAnEmptyFolder) {
  TempFolder dir;
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());
  // The clock is drawn with the first poll; wait until row 2 holds it.
  ASSERT_TRUE(golf.WaitUntil([](const std::vector<std::string>& rows) {
    // Captured rows count from 0 and columns from 1, so this is screen row 2. Columns 64 to 73 are
    // ten cells of plain border until the clock is drawn over them.
    return RowColumns(rows[1], 64, 73) != Repeat("─", 10);
  }));
  // Date, time and rows must come from one capture: with a second one the clock could tick in
  // between and row 2 would no longer match.
  const std::vector<std::string> rows = golf.Capture();
  const std::string side = "│";
  const std::string date = RowColumns(rows[1], 8, 17);
  const std::string time = RowColumns(rows[1], 64, 73);
  // The patterns check the shape alone; the text found is then put into the expected row 2, which
  // makes the rest of that row comparable exactly.
  EXPECT_TRUE(std::regex_match(date, std::regex(" [01][0-9]-[0-3][0-9]-[0-9][0-9] "))) << date;
  EXPECT_TRUE(std::regex_match(time, std::regex(" [0-2][0-9]:[0-5][0-9]:[0-5][0-9] "))) << time;

  // The list must stay in screen order without gaps, as its index is the row compared: 8 rows
  // here, 7 menu lines (rows 9 to 15), 4 blank rows, the bottom border on row 20 and 5 empty rows
  // make 25.
  std::vector<std::string> expected = {
      ExpectedRow({{20, "╔" + Repeat("═", 40) + "╗"}}),
      ExpectedRow({{5, "┌──" + date + "──╢"},
                   {23, "     G O L F   H A N D I C A P     "},
                   {61, "╟──" + time + "──┐"}}),
      ExpectedRow({{5, side}, {20, "╚" + Repeat("═", 40) + "╝"}, {76, side}}),
      ExpectedRow({{5, side}, {20, "There are currently 0 records in the file"}, {76, side}}),
      ExpectedRow({{5, side}, {28, "Enter a Selection (1 - 7) "}, {76, side}}),
      ExpectedRow({{5, side}, {30, "Or press <Esc> to quit"}, {76, side}}),
      ExpectedRow({{5, side}, {76, side}}),
      ExpectedRow({{5, side}, {76, side}}),
  };
  const char* const menu_lines[] = {
      "1 - Add new Golfers to the data files ",
      "2 - Browse, print/mark/unmark a golfer's records",
      "3 - Change a golfer's records or add scores",
      "4 - Correct scores or course ratings",
      "5 - Print All Records",
      "6 - View, print/mark/unmark a golfer's record",
      "7 - Delete a marked golf record",
  };
  for (const char* line : menu_lines) {
    expected.push_back(ExpectedRow({{5, side}, {20, line}, {76, side}}));
  }
  for (int r = 16; r <= 19; ++r) expected.push_back(ExpectedRow({{5, side}, {76, side}}));
  expected.push_back(ExpectedRow({{5, "└" + Repeat("─", 70) + "┘"}}));
  for (int r = 21; r <= 25; ++r) expected.push_back(ExpectedRow({}));
  for (size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(rows[r], expected[r]) << "row " << r + 1;
  }
  EXPECT_EQ(golf.Format("#{cursor_flag}"), "0") << "the cursor is hidden while waiting";
  // An empty string means the file exists with no bytes, while a missing file reads as nullopt;
  // golf has therefore created it by the time the menu is up.
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), "");
}

TEST(Foundation, WrongKeysGiveTheMessageAndTheNextKeyOnlyDismissesIt) {
  TempFolder dir;
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());
  const std::string message = " Wrong Number ! Press any key to continue ";
  // Index 21 is screen row 22, where the message stands. Waiting for it to go keeps the next wait
  // for the same text from matching the old message.
  const auto message_gone = [&](const std::vector<std::string>& rows) {
    return rows[21].find("Wrong Number") == std::string::npos;
  };

  golf.SendKeys({"NPage"});
  ASSERT_TRUE(golf.WaitForText("Wrong Number"));
  EXPECT_EQ(golf.Row(22), ExpectedRow({{20, message}}));
  golf.SendKeys({"1"});  // only dismisses: no operation starts
  ASSERT_TRUE(golf.WaitUntil(message_gone));
  EXPECT_TRUE(golf.WaitForMenu());

  // A character code page 437 lacks is refused (the bell), not taken as a key.
  golf.Type("€");
  // This key must be the one that raises the message. Had the euro sign been taken as a wrong key,
  // its message would be up already and this key would merely dismiss it.
  golf.Type("a");
  ASSERT_TRUE(golf.WaitForText("Wrong Number"));
  golf.SendKeys({"Escape"});  // dismisses; the program goes on
  ASSERT_TRUE(golf.WaitUntil(message_gone));
  // Code page 437 does have é, so it counts as a key, and a wrong one.
  golf.Type("é");
  ASSERT_TRUE(golf.WaitForText("Wrong Number"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitUntil(message_gone));
  EXPECT_FALSE(golf.Exited());

  // Control keys (Ctrl+S too: no flow control freezes the screen), escape sequences the
  // terminal description lacks and Alt with a key are wrong keys like the others, not Esc.
  for (const std::string& bytes : {std::string("\x13"), std::string("\x01"),
                                   std::string("\x1b[99~"), std::string("\x1bx")}) {
    golf.SendBytes(bytes);
    // The first byte is a control character or Esc, so it is left out of the failure text; for the
    // one-byte cases nothing remains to print.
    ASSERT_TRUE(golf.WaitForText("Wrong Number")) << bytes.substr(1);
    golf.SendKeys({"Enter"});
    ASSERT_TRUE(golf.WaitUntil(message_gone));
    EXPECT_FALSE(golf.Exited());
  }

  // With no message up, Esc now reaches the menu itself and ends the program.
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

// Under each terminal type every extended key must be recognised whole: a sequence the
// program failed to recognise would arrive as Esc and end it at the menu.
TEST(Foundation, ExtendedKeysArriveWholeUnderEachTerminalType) {
  const char* const terms[] = {"xterm", "xterm-256color", "screen", "tmux-256color", "linux"};
  // These are tmux's key names: NPage and PPage are Page Down and Page Up, IC and DC are Insert
  // and Delete, BTab is Shift+Tab.
  const char* const key_names[] = {"NPage", "PPage", "Up", "Down", "Left", "Right", "Home", "End",
                                   "IC",    "DC",    "F1", "F5",   "F10",  "F12",   "BTab"};
  for (const char* term : terms) {
    SCOPED_TRACE(term);
    TempFolder dir;
    TmuxOptions options(dir.path);
    options.term = term;
    TmuxSession golf(options);
    ASSERT_TRUE(golf.WaitForMenu());
    for (const char* key : key_names) {
      golf.SendKeys({key});
      ASSERT_TRUE(golf.WaitForText("Wrong Number")) << key;
      golf.SendKeys({"x"});
      // The message must be gone before the next key of the list, or that key would be used up
      // dismissing it and raise no message of its own.
      ASSERT_TRUE(golf.WaitUntil([](const std::vector<std::string>& rows) {
        return rows[21].find("Wrong Number") == std::string::npos;
      })) << key;
      ASSERT_FALSE(golf.Exited()) << key;
    }
    golf.SendKeys({"Escape"});
    EXPECT_EQ(golf.WaitForExit(), 0);
  }
}

TEST(Foundation, EscEndsTheProgramRestoresTheTerminalAndLeavesAnEmptyDataFile) {
  TempFolder dir;
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.SendKeys({"Escape"});
  // The terminal state is worth checking only once the program has ended, so a failed wait stops
  // the test here.
  ASSERT_EQ(golf.WaitForExit(), 0);
  ExpectTerminalRestored(golf);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), "");
}

TEST(Foundation, StopSignalsEndTheProgramAtTheKeyWaitAndRestoreTheTerminal) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    TempFolder dir;
    TmuxSession golf(dir.path);
    ASSERT_TRUE(golf.WaitForMenu());
    // The signal goes straight to the program's process, so SIGINT is tested here as a signal and
    // not as Ctrl+C typed at the terminal.
    ASSERT_EQ(kill(golf.ProgramPid(), signal_number), 0);
    // The status follows the shell's convention: SIGHUP (1) gives 129, SIGINT (2) gives 130 and
    // SIGTERM (15) gives 143.
    ASSERT_EQ(golf.WaitForExit(), 128 + signal_number);
    ExpectTerminalRestored(golf);
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), "");
  }
}

TEST(Foundation, RunTimeErrorIsReportedAndAfterAKeyTheProgramEndsRestoringTheTerminal) {
  TempFolder dir;
  ASSERT_EQ(mkdir(dir.File("GOLF.DAT").c_str(), 0755), 0);  // cannot be opened as the data file
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system"));
  EXPECT_EQ(golf.Row(1), ExpectedRow({}));
  EXPECT_EQ(golf.Row(2), ExpectedRow({{1, "Path/File access error"}}));
  EXPECT_EQ(golf.Row(3), ExpectedRow({{1, "Hit any key to return to system"}}));
  // The report must stay up until a key is pressed; ending at once could take it off the screen
  // unread.
  EXPECT_FALSE(golf.Exited());
  golf.SendKeys({"x"});
  EXPECT_EQ(golf.WaitForExit(), 1);
  ExpectTerminalRestored(golf);
}

TEST(Foundation, SecondCopyInTheSameFolderIsRefusedAndTheFirstGoesOn) {
  TempFolder dir;
  TmuxSession first(dir.path);
  ASSERT_TRUE(first.WaitForMenu());
  TmuxSession second(dir.path);
  EXPECT_EQ(second.WaitForExit(), 1);
  // The pane can still be read after its program has ended. The pid must be that of the first
  // copy, which shows who holds the folder.
  EXPECT_TRUE(second.WaitForText("golf: another copy of golf (pid " +
                                  std::to_string(first.ProgramPid()) +
                                  ") is already running in this folder"));

  first.SendKeys({"NPage"});
  EXPECT_TRUE(first.WaitForText("Wrong Number"));
  // Two keys are needed: Enter dismisses the message, and then Esc at the menu quits. Esc alone
  // would be spent on the message.
  first.SendKeys({"Enter", "Escape"});
  EXPECT_EQ(first.WaitForExit(), 0);
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), "");

  // The lock goes with the program: a new copy now starts.
  TmuxSession third(dir.path);
  EXPECT_TRUE(third.WaitForMenu());
}

TEST(Foundation, DataFileOfMoreThan1000RecordsIsRefusedAndLeftUnchanged) {
  TempFolder dir;
  // One record over the limit of 1000, the smallest count that must be refused.
  std::vector<GolferRecord> golfers(1001);
  for (int i = 1; i <= 1001; ++i) golfers[i - 1].KeyName.Set("GOLFER " + std::to_string(i));
  const std::string bytes = EncodeRecords(golfers);
  WriteFileBytes(dir.File("GOLF.DAT"), bytes);
  TmuxSession golf(dir.path);
  EXPECT_EQ(golf.WaitForExit(), 1);
  EXPECT_TRUE(
      golf.WaitForText("golf: GOLF.DAT holds 1001 records; this program handles at most 1000"));
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), bytes);
  // The refusal must come before any backup is made, so GOLF.BAK must not exist at all, not even
  // empty.
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.BAK")), std::nullopt);
}

TEST(Foundation, TinyTerminalShowsTheSizeMessageDropsKeysAndRecoversOnResize) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.columns = 60;
  options.rows = 20;
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForText("The terminal is too small."));
  EXPECT_TRUE(golf.WaitForText("Please make it at least 80 x 24."));
  EXPECT_TRUE(golf.WaitForText("It is now 60 x 20."));
  EXPECT_TRUE(golf.WaitForText("Ctrl+C quits."));
  golf.SendKeys({"NPage"});  // refused with the bell: the user cannot see what it would do

  // Now the height is enough and the width is one column short, so the width by itself must keep
  // the size message up.
  golf.Resize(79, 30);
  EXPECT_TRUE(golf.WaitForText("It is now 79 x 30."));
  // Exactly the smallest size allowed: the limit itself is accepted.
  golf.Resize(80, 24);
  ASSERT_TRUE(golf.WaitForMenu());
  // Here the wait is meant to run out. If the key pressed at the small size had been kept, it
  // would reach the menu now and raise the message.
  EXPECT_FALSE(golf.WaitForText("Wrong Number", std::chrono::milliseconds(300)));
  golf.SendKeys({"NPage"});
  ASSERT_TRUE(golf.WaitForText("Wrong Number"));
  EXPECT_EQ(golf.Row(1), ExpectedRow({{20, "╔" + Repeat("═", 40) + "╗"}}));
  EXPECT_EQ(golf.Row(20), ExpectedRow({{5, "└" + Repeat("─", 70) + "┘"}}));
  golf.SendKeys({"Enter"});
  golf.Resize(80, 25);
  // The dismissal and the resize are sent back to back, so both results are awaited together. Esc
  // may follow only when the message is gone, or it would dismiss it and not quit.
  EXPECT_TRUE(golf.WaitUntil([](const std::vector<std::string>& rows) {
    return rows[21].find("Wrong Number") == std::string::npos &&
           rows[3].find("There are currently 0 records in the file") != std::string::npos;
  }));
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

// tmux keeps line-drawing cells as the VT100 letters that select them (l q k x m j t u), so
// those letters in the pane mean the boxes went out as the terminal's line drawing.
TEST(Foundation, OutsideUtf8TheBoxesUseTheTerminalsLineDrawing) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.lang = "C";
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForMenu());
  // l, q and k stand for the upper left corner, the horizontal line and the upper right corner;
  // below, x is the vertical line and m and j are the lower corners.
  EXPECT_EQ(golf.Row(1), ExpectedRow({{20, "l" + Repeat("q", 40) + "k"}}));
  EXPECT_EQ(golf.Row(3), ExpectedRow({{5, "x"}, {20, "m" + Repeat("q", 40) + "j"}, {76, "x"}}));
  // Row 2 holds the changing date and time, so just its fixed cells are compared: the left corner
  // with its line, and the joins u and t where the frame meets the title box.
  EXPECT_EQ(RowColumns(golf.Row(2), 5, 7), "lqq");
  EXPECT_EQ(RowColumns(golf.Row(2), 20, 20), "u");
  EXPECT_EQ(RowColumns(golf.Row(2), 61, 61), "t");
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

TEST(Foundation, CommandLineAndMissingTerminalAreRefusedWithoutTouchingAnyFile) {
  const struct {
    std::string arguments;
    int status;
    const char* shown;
  } cases[] = {
      {"--version", 0, "golf 1.0.0"},
      {"--help", 0, "usage: golf [-h | --help | --version]"},
      {"--bogus", 2, "usage: golf [-h | --help | --version]"},
      {"a b", 2, "usage: golf [-h | --help | --version]"},
      {"< /dev/null", 2, "golf: standard input and output must be a terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempFolder dir;
    TmuxOptions options(dir.path);
    options.program = "/bin/sh";
    // The shell is there to split "a b" into two arguments and to carry out the redirection from
    // /dev/null. With exec golf takes the shell's place, so the status read is golf's own.
    options.arguments = {"-c", "exec " + std::string(GOLF_BINARY) + " " + c.arguments};
    TmuxSession golf(options);
    EXPECT_EQ(golf.WaitForExit(), c.status);
    EXPECT_TRUE(golf.WaitForText(c.shown));
    // Nullopt means no data file was created, unlike the empty one left by a normal start.
    EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), std::nullopt);
  }
}

}  // namespace
