// What a new user meets on a real terminal: a printer command that talks, a failing one,
// letters in the C and a Latin-1 locale, the editing keys, Esc out of a key-name entry, a
// terminal too small, one that cannot position the cursor, and NO_COLOR.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "store/golfer_record.h"
#include "tests/e2e/tmux_session.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A record with one score. g{} zeroes it first, so fields not set here are zero. The last name is
// passed as CP437 bytes, where ü is 0x81. Score and CourseRating are filled from index 1, and
// TotalScores matches the one score set.
GolferRecord Golfer(const std::string& key, const std::string& last_cp437) {
  GolferRecord g{};
  g.KeyName.Set(key);
  g.LastName.Set(last_cp437);
  g.FirstName.Set("Ann");
  g.Date.Set("01-02-26");
  g.Mark.Set(" ");
  g.CardNumber = 7;
  g.TotalScores = 1;
  g.Score[1] = 80;
  g.CourseRating[1] = 70;
  g.Handicap = 10;
  return g;
}

std::string Dump(const std::vector<std::string>& pane) {
  std::string text;
  for (const std::string& row : pane) text += row + "\n";
  return text;
}

// Counts from the start of the file, so a test that cares about one key takes the count before it
// and compares. A file not there yet counts as no bells, which lets callers poll early.
size_t Bells(const std::string& file) {
  const std::string out = ReadFileBytes(file).value_or("");
  return static_cast<size_t>(std::count(out.begin(), out.end(), '\a'));
}

// Waits until the recorded output holds the bytes.
bool OutputHas(const std::string& file, const std::string& bytes) {
  // 250 tries 20 ms apart give up after about five seconds. The whole file is read anew each time,
  // so bytes that arrive in two writes are still found together.
  for (int i = 0; i < 250; ++i) {
    if (ReadFileBytes(file).value_or("").find(bytes) != std::string::npos) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

// More bells than asked for pass as well. The count covers the whole recording, so a caller has to
// add the bells that were there before its key.
bool BellsReach(const std::string& file, size_t count) {
  for (int i = 0; i < 250 && Bells(file) < count; ++i) std::this_thread::sleep_for(milliseconds(20));
  return Bells(file) >= count;
}

// Prints the list (menu 5, Enter) and waits for the menu again and the printer's file.
std::vector<std::string> PrintListWith(const std::string& printer, const std::string& folder,
                                       const std::string& printed) {
  WriteFileBytes(folder + "/GOLF.DAT", EncodeRecords({Golfer("ADAMS", "Adams")}));
  TmuxOptions options(folder);
  // An empty printer sets no GOLF_PRINTER here, which is how the caller asks for the plain
  // PRINTER.TXT.
  if (!printer.empty()) options.environment = {{"GOLF_PRINTER", printer}};
  TmuxSession golf(options);
  EXPECT_TRUE(golf.WaitForMenu());
  golf.Type("5");
  EXPECT_TRUE(golf.WaitForText("Press <Enter> to print a list of all records"));
  golf.SendKeys({"Enter"});
  // Waits for the golfer's name and not just for the file, which can exist before the report is in
  // it.
  for (int i = 0; i < 250 && ReadFileBytes(printed).value_or("").find("Adams") == std::string::npos; ++i) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_NE(ReadFileBytes(printed).value_or("").find("Adams"), std::string::npos);
  EXPECT_TRUE(golf.WaitForMenu());
  std::this_thread::sleep_for(milliseconds(200));  // anything the command wrote has landed
  std::vector<std::string> pane = golf.Capture();
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
  // pane counts from 0, so this is the second row; only its columns 1 to 40 are kept for the
  // comparison.
  pane[1] = RowColumns(pane[1], 1, 40);  // the date and the clock differ between the runs
  return pane;
}

// Both runs print the same record from folders of their own, and the two panes are compared row by
// row. The command writes to standard output and standard error, so a leak from either would
// change a row.
TEST(EverydayUse, APrinterCommandThatWritesLeavesTheScreenAsAFilePrinterDoes) {
  TempFolder quiet, chatty;
  const std::vector<std::string> by_file =
      PrintListWith("", quiet.path, quiet.File("PRINTER.TXT"));
  const std::vector<std::string> by_command = PrintListWith(
      "|cat > out.txt; echo request id is lp-1 '(1 file)'; echo lp: warning >&2", chatty.path,
      chatty.File("out.txt"));
  EXPECT_EQ(by_command, by_file);
}

// The command reads the whole report before it fails, so its exit status is what gives the failure
// away. Its error text must stay off the screen while golf is drawing and appear once golf has
// ended.
TEST(EverydayUse, AFailingPrinterCommandGetsTheReportAndItsErrorTextAfterwards) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer("ADAMS", "Adams")}));
  TmuxOptions options(dir.path);
  options.environment = {{"GOLF_PRINTER", "|cat >/dev/null; echo lp: no such printer >&2; exit 1"}};
  TmuxSession golf(options);
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("5");
  ASSERT_TRUE(golf.WaitForText("Press <Enter> to print a list of all records"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system"));
  const std::vector<std::string> pane = golf.Capture();
  // The report's rows start at column 1 (the frame stays to their right).
  EXPECT_EQ(std::count_if(pane.begin(), pane.end(),
                          [](const std::string& row) {
                            // The 17 columns include the blank after "error", so the text must
                            // start in column 1 and be followed by a space.
                            return RowColumns(row, 1, 17) == "Device I/O error ";
                          }),
            1)
      << Dump(pane);
  for (const std::string& row : pane) EXPECT_EQ(row.find("no such printer"), std::string::npos);
  golf.SendKeys({"x"});
  EXPECT_EQ(golf.WaitForExit(), 1);
  // The line is longer than the pane is wide: it runs on in the row below.
  const std::string line =
      "golf: printer command \"cat >/dev/null; echo lp: no such printer >&2; exit 1\" exited "
      "with status 1: Input/output error";
  EXPECT_TRUE(golf.WaitUntil([&](const std::vector<std::string>& rows) {
    // Joined without a separator, so that a line broken at the pane's edge reads as one string
    // again.
    std::string joined;
    for (const std::string& row : rows) joined += row;
    return joined.find(line) != std::string::npos;
  })) << Dump(golf.Capture());
  EXPECT_TRUE(golf.WaitForText("lp: no such printer")) << Dump(golf.Capture());
}

TEST(EverydayUse, AFileFailureIsAlsoToldOnStandardErrorWithTheFileAndTheReason) {
  TempFolder dir;
  // A folder in the file's place makes the open fail even for root, whom permission bits would not
  // stop.
  ASSERT_EQ(::mkdir(dir.File("GOLF.DAT").c_str(), 0755), 0);
  TmuxSession golf(dir.path);
  ASSERT_TRUE(golf.WaitForText("Hit any key to return to system"));
  golf.SendKeys({"x"});
  EXPECT_EQ(golf.WaitForExit(), 1);
  EXPECT_TRUE(golf.WaitForText("golf: GOLF.DAT: Is a directory"));
}

// The View key-name entry with the text typed, before Enter.
void TypeKeyName(TmuxSession& golf, const std::string& bytes) {
  // A failed ASSERT leaves only this helper, not the test that called it; the caller's next check
  // then fails as well.
  ASSERT_TRUE(golf.WaitForMenu());
  golf.Type("6");
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  // Raw bytes, so that a test can send UTF-8 or Latin-1 whatever the locale, and "\r" for Enter.
  golf.SendBytes(bytes);
}

TEST(EverydayUse, TheCLocaleRefusesUTypedAsUtf8WithTheBellAndTakesTheRest) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.lang = "C";
  TmuxSession golf(options);
  // Bells leave no mark on the pane, so the output has to be recorded before the first key is
  // sent.
  golf.RecordOutput(dir.File("output"));
  TypeKeyName(golf, "M\xC3\xBCller");
  // Both bytes of the ü are refused, each with the bell; "ller" is not eaten by them.
  EXPECT_TRUE(golf.WaitForText("(1)  Key Name:  Mller"));
  EXPECT_TRUE(BellsReach(dir.File("output"), 2));
  // Compares the entry's row from column 6 to 75, so that a stray mark left by a refused byte
  // shows too. Row counts from 1: this is the row that a WaitUntil callback sees as rows[4].
  EXPECT_EQ(RowColumns(golf.Row(5), 6, 75), RowColumns(ExpectedRow({{7, "(1)  Key Name:  Mller"}}), 6, 75));
}

// A Latin-1 locale made for the test when the machine has none.
std::string Latin1Locale(const TempFolder& dir, std::string& locpath) {
  // The locale is built inside the test's own folder, under the same name that is returned for
  // LANG. LOCPATH then points at that folder, where the C library looks for a directory of that
  // name. On failure locpath is left as it was and the empty result tells the caller.
  const int built = std::system(("localedef -i en_US -f ISO-8859-1 '" + dir.File("en_US.ISO-8859-1") +
                                 "' >/dev/null 2>&1").c_str());
  if (built == 0) {
    locpath = dir.path;
    return "en_US.ISO-8859-1";
  }
  return "";
}

TEST(EverydayUse, ALatin1LocaleShowsAndReadsMuller) {
  TempFolder dir, locales;
  std::string locpath;
  const std::string lang = Latin1Locale(locales, locpath);
  ASSERT_FALSE(lang.empty()) << "localedef could not make an ISO-8859-1 locale: this test "
                                "needs one (install the locales package)";
  // One letter in two encodings: ü is 0x81 in the file and 0xFC on a Latin-1 terminal. In such
  // literals the escape takes in every hex digit behind it, so a name with a letter from a to f
  // after the ü needs the string split there.
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer("ADAMS", "M\x81ller")}));
  TmuxOptions options(dir.path);
  options.lang = lang;
  options.environment = {{"LOCPATH", locpath}};
  TmuxSession golf(options);
  golf.RecordOutput(dir.File("output"));
  TypeKeyName(golf, "ADAMS\r");
  // The stored ü goes out as the Latin-1 byte.
  EXPECT_TRUE(OutputHas(dir.File("output"), "M\xFCller"));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  // Taken on the empty entry, so that bells from the earlier steps do not count against the typed
  // ü.
  const size_t bells = Bells(dir.File("output"));
  golf.SendBytes("Z\xFCZ");  // typed as the Latin-1 terminal sends it: echoed, no bell
  EXPECT_TRUE(OutputHas(dir.File("output"), "Z\xFCZ"));
  EXPECT_EQ(Bells(dir.File("output")), bells);
}

TEST(EverydayUse, EditingKeysChangeANameInTheMiddleAndEscLeavesAnEmptyKeyNameEntry) {
  TempFolder dir;
  WriteFileBytes(dir.File("GOLF.DAT"), EncodeRecords({Golfer("SMITH", "Smith")}));
  TmuxSession golf(dir.path);
  TypeKeyName(golf, "SMXTH");
  golf.SendKeys({"Left", "Left", "BSpace"});
  golf.Type("I");
  golf.SendKeys({"End", "Home", "Right", "Right", "Right", "Right", "Right"});
  golf.SendKeys({"Enter"});
  // The key was typed in capitals, so "Smith" can only come from the last name of the record
  // found.
  ASSERT_TRUE(golf.WaitForText("Smith")) << "SMITH was found";

  golf.SendKeys({"Escape"});  // off the record, back to the start screen
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  golf.SendKeys({"Enter"});
  ASSERT_TRUE(golf.WaitForText("Key Name:"));
  golf.Type("AB");
  golf.SendKeys({"C-u"});
  // Esc has to wait until the letters are gone, since the step being tested is Esc on an empty
  // entry.
  ASSERT_TRUE(golf.WaitUntil([](const std::vector<std::string>& rows) {
    return rows[4].find("Key Name:  AB") == std::string::npos;
  }));
  golf.SendKeys({"Escape"});  // on the empty entry: the start screen again
  ASSERT_TRUE(golf.WaitForText("Press <ENTER> to view a record"));
  EXPECT_EQ(golf.Row(22), ExpectedRow({}));
  golf.SendKeys({"Escape"});
  ASSERT_TRUE(golf.WaitForMenu());
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

TEST(EverydayUse, KeysTypedWhileTheTerminalIsTooSmallAreRefusedNotReplayed) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.columns = 60;
  options.rows = 20;
  TmuxSession golf(options);
  golf.RecordOutput(dir.File("output"));
  ASSERT_TRUE(golf.WaitForText("The terminal is too small."));
  EXPECT_TRUE(golf.WaitForText("Ctrl+C quits."));
  const size_t bells = Bells(dir.File("output"));
  golf.SendKeys({"Escape"});
  // Each key's bell is awaited before going on, which proves the key was handled while the
  // terminal was still too small. Without that the resize could overtake it, and the menu would
  // rightly act on it.
  EXPECT_TRUE(BellsReach(dir.File("output"), bells + 1));
  golf.Type("1");
  EXPECT_TRUE(BellsReach(dir.File("output"), bells + 2));
  golf.Resize(80, 25);
  ASSERT_TRUE(golf.WaitForMenu());
  // Leaves a replayed key time to act; asked at once, Exited() could still be false with the Esc
  // on its way.
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_FALSE(golf.Exited()) << "the Esc typed while too small was replayed";
  EXPECT_TRUE(golf.WaitForMenu()) << "the 1 typed while too small was replayed";
  golf.SendKeys({"Escape"});
  EXPECT_EQ(golf.WaitForExit(), 0);
}

TEST(EverydayUse, ATerminalThatCannotPositionTheCursorIsRefused) {
  TempFolder dir;
  TmuxOptions options(dir.path);
  options.term = "dumb";
  TmuxSession golf(options);
  EXPECT_EQ(golf.WaitForExit(), 2);
  EXPECT_TRUE(golf.WaitForText("golf: the terminal type \"dumb\" cannot position the cursor"));
  // nullopt means no file at all, where an empty file would give "". Opening the data file creates
  // a missing one, so the refusal must come before that.
  EXPECT_EQ(ReadFileBytes(dir.File("GOLF.DAT")), std::nullopt);
}

TEST(EverydayUse, NoColorDrawsInTheTerminalsColoursAndTheWarningInReverse) {
  // The run in colours is the counterpart: it shows that the warning does carry the colour codes
  // whose absence the NO_COLOR run checks.
  for (const bool no_color : {false, true}) {
    SCOPED_TRACE(no_color ? "NO_COLOR=1" : "colours");
    TempFolder dir;
    TmuxOptions options(dir.path);
    if (no_color) options.environment = {{"NO_COLOR", "1"}};
    TmuxSession golf(options);
    ASSERT_TRUE(golf.WaitForMenu());
    golf.Type("1");
    ASSERT_TRUE(golf.WaitForText("Press <Enter> to add a record"));
    golf.SendKeys({"Enter"});
    ASSERT_TRUE(golf.WaitForText("Key Name"));
    // 36 letters are more than the 30 bytes of KeyName, which brings up the warning on row 23.
    golf.Type(std::string(36, 'K'));
    golf.SendKeys({"Enter"});
    ASSERT_TRUE(golf.WaitForText("characters max."));
    const std::string warning = golf.RowWithAttributes(23);
    if (no_color) {
      // Code 7 is reverse video, 30 a black foreground and 47 a white background. The last two are
      // searched for without the closing m, so that they are also found with further codes behind
      // them.
      EXPECT_NE(warning.find("\x1b[7m"), std::string::npos) << warning;
      EXPECT_EQ(warning.find("\x1b[30"), std::string::npos) << warning;
      EXPECT_EQ(warning.find("\x1b[47"), std::string::npos) << warning;
    } else {
      EXPECT_NE(warning.find("\x1b[30m\x1b[47m"), std::string::npos) << warning;
    }
  }
}

}  // namespace
