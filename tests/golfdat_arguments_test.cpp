// golfdat's command line: every mistake named in one line with the hint to the help, the
// help of every command from the table, the forms of the same command that mean the same,
// and the manual page beside the table.
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "golfdat/command_table.h"
#include "golfdat/shared_options.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

// A small club in a folder of its own, the current folder while the test runs: GOLF.DAT,
// its journal, its archive and a CSV to import.
class GolfdatArguments : public ::testing::Test {
 protected:
  // Each test gets the same four files. The change of folder comes after they are written, so that
  // commands given no file name find GOLF.DAT, GOLF.LOG and DELETED.DTA here; the snapshot comes
  // last, so that it holds all four.
  void SetUp() override {
    // The key name "-H" looks like the help option on purpose: the tests of "--" look it up. JONES
    // holds no scores at all.
    WriteFileBytes(dir_.File("GOLF.DAT"),
                   GolfDatBytes({MakeGolfer("SMITH", "Smith", "Sam", {{80, 70}, {84, 71}}, 7, 10),
                                 MakeGolfer("-H", "Hyphen", "Hal", {{90, 72}}, 3, 17),
                                 MakeGolfer("JONES", "Jones", "Jo", {}, 5, 0)}));
    // The two entries lie on either side of 2026-12-02, the date the history forms pass to
    // --since, and neither is earlier than the 2026-12-01 given to revisions.
    WriteFileBytes(dir_.File("GOLF.LOG"),
                   "2026-12-01 10:00:00\tadd\tSMITH\t\t12\n"
                   "2026-12-03 11:00:00\tscore\tSMITH\t12\t10\t84/71\n");
    // Nine fields are written out and 38 zeros added, 47 in all. The 85,72 and the zeros make 40
    // numbers, which is twenty pairs with only the first one filled.
    std::string archived = "\"BROWN\",\"01-02-93\",\"Brown\",\"Bo\",\"*\",4,9,85,72";
    for (int n = 0; n < 38; ++n) archived += ",0";
    WriteFileBytes(dir_.File("DELETED.DTA"), archived + "\r\n");
    WriteFileBytes(dir_.File("new.csv"), "KeyName\r\nNEWCOMER\r\n");
    // On success getcwd returns the buffer it was given, so comparing the pointers checks the
    // call. It has to run before chdir, or TearDown would have no folder to go back to.
    ASSERT_EQ(::getcwd(cwd_, sizeof cwd_), cwd_);
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    before_ = Folder();
  }
  // This check runs after every test of the fixture, so no command line tried in them may create,
  // change or remove a file; the import forms therefore carry --dry-run. It is an EXPECT, so a
  // changed folder still lets the chdir below run: the current folder belongs to the whole process
  // and would otherwise leak into later tests.
  void TearDown() override {
    EXPECT_EQ(Folder(), before_) << "the folder changed";
    ASSERT_EQ(::chdir(cwd_), 0);
  }

  // Each file of the folder with its bytes.
  std::set<std::pair<std::string, std::string>> Folder() const {
    // Being a set of name and content pairs, the result does not depend on the order readdir
    // gives. A file added, removed or rewritten with other bytes makes two snapshots differ.
    std::set<std::pair<std::string, std::string>> files;
    DIR* folder = ::opendir(dir_.path().c_str());
    while (const dirent* e = ::readdir(folder)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") files.emplace(name, ReadFileBytes(dir_.File(name)));
    }
    ::closedir(folder);
    return files;
  }

  TempDir dir_;
  // The folder to return to in TearDown. A path that does not fit makes getcwd return null, which
  // fails the assertion in SetUp.
  char cwd_[4096] = {};
  std::set<std::pair<std::string, std::string>> before_;
};

// Puts brackets round each argument so that empty ones and ones with blanks stay visible in
// failure messages: {"list", "--by=age"} shows as "golfdat [list] [--by=age]", and a single empty
// argument as "golfdat []".
std::string Shown(const std::vector<std::string>& arguments) {
  std::string shown = "golfdat";
  for (const std::string& a : arguments) shown += " [" + a + "]";
  return shown;
}

// The error text is compared whole, so one mistake gives exactly two lines and nothing on standard
// output. For {"list", "-q"} they are "golfdat: unknown option '-q'" and "Try 'golfdat list
// --help'."
TEST_F(GolfdatArguments, EachMistakeIsNamedInOneLineWithTheHintAndStatusTwo) {
  struct Mistake {
    std::vector<std::string> arguments;
    std::string line;  // after "golfdat: "
    std::string help;  // the command whose help the hint names; empty for golfdat help
  };
  // Some rows settle which mistake is named. With two words too many, as in "check a b", it is the
  // first. A word starting with a hyphen is not taken as an option's value, so "--file -q" lacks
  // one. After "--", "--all" is an unexpected argument and no longer an unknown option. 2026-02-30
  // has the right form but is no day of the calendar.
  const Mistake mistakes[] = {
      {{}, "missing command", ""},
      {{"lst"}, "unknown command 'lst'", ""},
      {{""}, "unknown command ''", ""},
      {{"--bmo"}, "unknown option '--bmo'", ""},
      {{"-q", "list"}, "unknown option '-q'", ""},
      {{"--version", "x"}, "unexpected argument 'x'", ""},
      {{"help", "lst"}, "unknown command 'lst'", ""},
      {{"help", "list", "x"}, "unexpected argument 'x'", "help"},
      {{"help", "--all"}, "unknown option '--all'", "help"},

      {{"export", "--bmo"}, "unknown option '--bmo'", "export"},
      {{"export", "--raw=yes"}, "option '--raw' takes no value", "export"},
      {{"export", "--help=all"}, "option '--help' takes no value", "export"},
      {{"export", "golfers.bin"}, "unexpected argument 'golfers.bin'", "export"},
      {{"export", "--file"}, "option '--file' needs a value", "export"},
      {{"export", "--file="}, "option '--file' needs a value", "export"},
      {{"export", "--file", "-q"}, "option '--file' needs a value", "export"},
      {{"check", "--bom"}, "unknown option '--bom'", "check"},
      {{"check", "a", "b"}, "unexpected argument 'a'", "check"},
      {{"list", "-q"}, "unknown option '-q'", "list"},
      {{"list", "--by=age"}, "bad value 'age' for --by: name, handicap or card", "list"},
      {{"list", "--format", "pdf"}, "bad value 'pdf' for --format: text, csv or html", "list"},
      {{"list", "--by", "--all"}, "option '--by' needs a value", "list"},
      {{"list", "--bom"}, "option '--bom' goes with --format csv only", "list"},
      {{"list", "--", "--all"}, "unexpected argument '--all'", "list"},
      {{"list", "GOLF.LOG"}, "unexpected argument 'GOLF.LOG'", "list"},
      {{"explain"}, "missing key name", "explain"},
      {{"explain", "--"}, "missing key name", "explain"},
      {{"explain", "SMITH", "JONES"}, "unexpected argument 'JONES'", "explain"},
      {{"explain", "SMITH", "--file"}, "option '--file' needs a value", "explain"},
      {{"import"}, "missing CSV file", "import"},
      {{"import", "--dry-run"}, "missing CSV file", "import"},
      {{"import", "--file", "GOLF.DAT"}, "missing CSV file", "import"},
      {{"import", "new.csv", "-q"}, "unknown option '-q'", "import"},
      {{"import", "new.csv", "old.csv"}, "unexpected argument 'old.csv'", "import"},
      {{"import", "new.csv", "--dry-run=no"}, "option '--dry-run' takes no value", "import"},
      {{"restore"}, "missing key name", "restore"},
      {{"restore", "--list", "SMITH"}, "unexpected argument 'SMITH'", "restore"},
      {{"restore", "SMITH", "--archive"}, "option '--archive' needs a value", "restore"},
      {{"restore", "--archives=OLD.DTA", "SMITH"}, "unknown option '--archives'", "restore"},
      {{"history", "--since", "2026-02-30"},
       "bad value '2026-02-30' for --since: a date as YYYY-MM-DD, MM-DD-YYYY or MM-DD-YY", "history"},
      {{"history", "SMITH", "--since"}, "option '--since' needs a value", "history"},
      {{"history", "SMITH", "JONES"}, "unexpected argument 'JONES'", "history"},
      {{"history", "--journal="}, "option '--journal' needs a value", "history"},
      {{"history", "--file", "GOLF.DAT"}, "unknown option '--file'", "history"},
      {{"revisions"}, "missing option '--since'", "revisions"},
      {{"revisions", "--format", "csv"}, "missing option '--since'", "revisions"},
      {{"revisions", "--since=12/01/2026"},
       "bad value '12/01/2026' for --since: a date as YYYY-MM-DD, MM-DD-YYYY or MM-DD-YY", "revisions"},
      {{"revisions", "--since", "2026-12-01", "SMITH"}, "unexpected argument 'SMITH'",
       "revisions"},
      {{"revisions", "--since", "2026-12-01", "--bom"},
       "option '--bom' goes with --format csv only", "revisions"},
      {{"revisions", "--since", "2026-12-01", "--format=xml"},
       "bad value 'xml' for --format: text, csv or html", "revisions"},
  };
  for (const Mistake& m : mistakes) {
    const GolfdatRun run = Golfdat(m.arguments);
    // A mistake made before a command is recognised points to the general help, one made inside a
    // command to that command's own help.
    const std::string hint = m.help.empty() ? "golfdat help" : "golfdat " + m.help + " --help";
    EXPECT_EQ(run.status, 2) << Shown(m.arguments);
    EXPECT_EQ(run.out, "") << Shown(m.arguments);
    EXPECT_EQ(run.err, "golfdat: " + m.line + "\nTry '" + hint + "'.\n") << Shown(m.arguments);
  }
}

// -h and --help anywhere before "--", even after a mistake, and help COMMAND print the
// command's help; no word around them is taken for a file (the folder stays as it was).
TEST_F(GolfdatArguments, EveryCommandHasItsHelpFromTheTable) {
  // The loop runs over the command table itself, so a command or option added there is tested
  // without a change here, and fails until its usage and help text show it.
  for (const GolfdatCommand& command : GolfdatCommands()) {
    const std::string name(command.name);
    const GolfdatRun help = Golfdat({"help", name});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.err, "") << name;
    // Searching with rfind from position 0 tests only the start of the text. The blank after the
    // name means the usage line has to go on beyond the bare command name.
    EXPECT_EQ(help.out.rfind("usage: golfdat " + name + " ", 0), 0u) << help.out;
    for (const OptionSpec& option : command.options) {
      const std::string shown = "--" + std::string(option.name);
      EXPECT_NE(command.usage.find(shown), std::string_view::npos) << name << " usage " << shown;
      // The option needs a line of its own in the help: two blanks before it and at least two
      // after, which part it from its description.
      EXPECT_NE(help.out.find("\n  " + OptionShown(option) + "  "), std::string::npos)
          << name << " help " << shown << "\n" << help.out;
    }
    // Help must win over whatever else is wrong: "export --bmo" alone ends with status 2 in the
    // test above, but with --help after it the status is 0 and nothing goes to standard error.
    const std::vector<std::string> forms[] = {
        {name, "--help"}, {name, "-h"}, {name, "SMITH", "-h", "new.csv"},
        {name, "--bmo", "--help"}, {"--help", name}, {"-h", name}};
    for (const std::vector<std::string>& form : forms) {
      const GolfdatRun run = Golfdat(form);
      EXPECT_EQ(run.status, 0) << Shown(form);
      EXPECT_EQ(run.out, help.out) << Shown(form);
      EXPECT_EQ(run.err, "") << Shown(form);
    }
  }
}

TEST_F(GolfdatArguments, GolfdatHelpShowsEveryCommandInLinesOf80Columns) {
  const GolfdatRun help = Golfdat({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // This fixes the order too: the general help has to open with the usage of export, so a command
  // listed ahead of it fails here.
  EXPECT_EQ(help.out.rfind("usage: golfdat export ", 0), 0u) << help.out;
  for (const std::vector<std::string>& same :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}}) {
    EXPECT_EQ(Golfdat(same).out, help.out) << Shown(same);
  }
  for (const GolfdatCommand& command : GolfdatCommands()) {
    EXPECT_NE(help.out.find("\n  " + std::string(command.name) + " "), std::string::npos)
        << command.name;
  }
  // The width is measured for the general help and the help of list only. Size counts bytes, so a
  // line of 80 passes, one of 81 fails, and a character outside ASCII counts more than once.
  std::istringstream lines(help.out + Golfdat({"list", "-h"}).out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The forms of one command line that mean the same: options before or after the other
// words, --opt value or --opt=value, a file named by its option or, as scripts written
// before the options do, by a last word ending in .DAT or .LOG or holding a "/".
TEST_F(GolfdatArguments, FormsThatMeanTheSameGiveTheSameOutput) {
  using Words = std::vector<std::string>;
  // The first form of each group is the reference for the others. Among the rules they hold: a
  // repeated option takes its last value, so "--by=handicap --by=card" lists by card; 12-02-2026
  // is the same day as 2026-12-02; and a file name is still recognised after "--".
  const std::vector<Words> groups[] = {
      {{"list", "--by", "card"},
       {"list", "--by=card"},
       {"list", "--file", "GOLF.DAT", "--by", "card"},
       {"list", "--by", "card", "--file=GOLF.DAT"},
       {"list", "GOLF.DAT", "--by", "card"},
       {"list", "--by=handicap", "--by=card", "./GOLF.DAT"}},
      {{"explain", "smith"},
       {"explain", "--file", "GOLF.DAT", "smith"},
       {"explain", "smith", "--file=GOLF.DAT"},
       {"explain", "smith", "GOLF.DAT"},
       {"explain", "--", "smith"}},
      {{"history", "SMITH", "--since", "2026-12-02"},
       {"history", "--since=12-02-2026", "SMITH", "--journal", "GOLF.LOG"},
       {"history", "SMITH", "GOLF.LOG", "--since", "2026-12-02"},
       {"history", "SMITH", "--since", "2026-12-02", "--journal", "./GOLF.LOG"}},
      {{"revisions", "--since", "2026-12-01", "--format", "csv"},
       {"revisions", "--format=csv", "--since=2026-12-01", "GOLF.LOG"}},
      {{"export"}, {"export", "GOLF.DAT"}, {"export", "--file", "GOLF.DAT"}, {"export", "--", "GOLF.DAT"}},
      {{"check"}, {"check", "GOLF.DAT"}, {"check", "--file=GOLF.DAT"}},
      {{"restore", "--list"},
       {"restore", "--list", "--archive", "DELETED.DTA"},
       {"restore", "--archive=DELETED.DTA", "--list", "GOLF.DAT"}},
      {{"import", "new.csv", "--dry-run"},
       {"import", "--dry-run", "new.csv", "GOLF.DAT"},
       {"import", "--file", "GOLF.DAT", "new.csv", "--dry-run"}},
  };
  for (const std::vector<Words>& group : groups) {
    const GolfdatRun first = Golfdat(group[0]);
    // The reference must succeed and print something, since forms that all failed alike or all
    // printed nothing would also be equal.
    EXPECT_EQ(first.status, 0) << Shown(group[0]) << first.err;
    EXPECT_NE(first.out, "") << Shown(group[0]);
    for (const Words& form : group) {
      const GolfdatRun run = Golfdat(form);
      EXPECT_EQ(run.status, first.status) << Shown(form) << run.err;
      EXPECT_EQ(run.out, first.out) << Shown(form);
      EXPECT_EQ(run.err, first.err) << Shown(form);
    }
  }
}

// Words after "--" are words even when they look like options, and the word a command needs
// is never taken for a file.
TEST_F(GolfdatArguments, TheWordsACommandNeedsAreNeverTakenForOptionsOrFiles) {
  // The typed "-h" finds the golfer stored as "-H", so the key name is matched in capitals, and
  // the "--" keeps it from asking for help.
  const GolfdatRun hyphen = Golfdat({"explain", "--", "-h"});
  EXPECT_EQ(hyphen.status, 0) << hyphen.err;
  EXPECT_EQ(hyphen.out.rfind("Key name: -H\n", 0), 0u) << hyphen.out;
  // Status 1 means the command line was understood but the golfer was not found; a mistake in the
  // command line gives 2.
  const GolfdatRun none = Golfdat({"explain", "--", "--all"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "golfdat: GOLF.DAT: no golfer has the key name \"--ALL\"\n");
  // OLD.DAT ends like a data file, but explain has no other word to use as its key name, so it is
  // looked up in the default GOLF.DAT. In "explain smith GOLF.DAT" the key name is already there
  // and the last word names the file.
  const GolfdatRun file_like = Golfdat({"explain", "OLD.DAT"});
  EXPECT_EQ(file_like.status, 1);
  EXPECT_EQ(file_like.err, "golfdat: GOLF.DAT: no golfer has the key name \"OLD.DAT\"\n");
}

TEST_F(GolfdatArguments, BomStartsEveryCsvOutputAndChangesNothingElse) {
  using Words = std::vector<std::string>;
  // Each pair holds the plain command and the same one with --bom. For list the option stands
  // before the --format csv it depends on, so whether the two go together can only be judged once
  // all options are read.
  const std::pair<Words, Words> cases[] = {
      {{"export"}, {"export", "--bom"}},
      {{"list", "--format", "csv"}, {"list", "--bom", "--format", "csv"}},
      {{"revisions", "--since", "2026-12-01", "--format", "csv"},
       {"revisions", "--since", "2026-12-01", "--format", "csv", "--bom"}},
  };
  for (const auto& [plain, bom] : cases) {
    const GolfdatRun without = Golfdat(plain);
    const GolfdatRun with = Golfdat(bom);
    // Stops at a failing plain command, whose output would be no measure for the other.
    ASSERT_EQ(without.status, 0) << Shown(plain) << without.err;
    EXPECT_EQ(with.status, 0) << Shown(bom);
    EXPECT_EQ(with.out, std::string(kByteOrderMark) + without.out) << Shown(bom);
  }
}

// A line of the manual page with its markup taken off: fonts, escaped hyphens and blanks.
std::string PlainRoff(std::string line) {
  std::string plain;
  for (size_t i = 0; i < line.size(); ++i) {
    // Steps onto the font letter, and the loop's own increment passes it: "\fBlist\fR \-\-by"
    // becomes "list --by". Only one-letter font names are taken off whole; "\f(CW" would leave
    // "CW" in the text.
    if (line.compare(i, 2, "\\f") == 0 && i + 2 < line.size()) {
      i += 2;
    } else if (line.compare(i, 2, "\\-") == 0 || line.compare(i, 2, "\\ ") == 0 ||
               line.compare(i, 2, "\\&") == 0) {
      // Moves on to the escaped character and keeps it, except for "\&", which prints nothing.
      // Other escapes are copied as they stand.
      if (line[++i] != '&') plain += line[i];
    } else {
      plain += line[i];
    }
  }
  return plain;
}

// The plain lines of each section (.SH) and subsection (.SS) of the manual, by title.
std::map<std::string, std::vector<std::string>> ManualSections() {
  std::ifstream in(GOLFDAT_MAN_PAGE);
  // A page that cannot be opened is reported here with its path; the map then comes back empty,
  // and the test stops at its check for EXAMPLES.
  EXPECT_TRUE(in) << GOLFDAT_MAN_PAGE;
  std::map<std::string, std::vector<std::string>> sections;
  std::string title;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0) {
      // The title is used as it stands after the four characters of the request, so a title in
      // quotation marks would keep them and not be found by its command's name.
      title = PlainRoff(line.substr(4));
    } else {
      // Request lines such as .TP are kept like text. A heading with no line after it gets no
      // entry, because the entry is made by its first line.
      sections[title].push_back(PlainRoff(line));
    }
  }
  return sections;
}

TEST(GolfdatManual, HasASectionPerCommandWithItsUsageAndExamplesOfEach) {
  const auto sections = ManualSections();
  // The whole line has to match, so a usage form broken over two lines of the page, or set behind
  // a font macro, is not found. An unknown title gives false.
  const auto has = [&](const std::string& title, const std::string& line) {
    const auto it = sections.find(title);
    return it != sections.end() &&
           std::find(it->second.begin(), it->second.end(), line) != it->second.end();
  };
  // Has to be an ASSERT: sections.at("EXAMPLES") below would throw without that section.
  ASSERT_TRUE(sections.contains("EXAMPLES"));
  for (const GolfdatCommand& command : GolfdatCommands()) {
    // A command's usage may hold several forms, one to a line, and each has to stand both in the
    // SYNOPSIS and in the command's own section.
    std::istringstream forms{std::string(command.usage)};
    for (std::string form; std::getline(forms, form);) {
      EXPECT_TRUE(has("SYNOPSIS", "golfdat " + form)) << form;
      EXPECT_TRUE(has(std::string(command.name), "golfdat " + form)) << form;
    }
    const std::vector<std::string>& examples = sections.at("EXAMPLES");
    // One example is enough, either the bare command or the command followed by a blank; the blank
    // keeps a longer word that begins with the same letters from counting.
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [&](const std::string& line) {
      return line.rfind("golfdat " + std::string(command.name) + " ", 0) == 0 ||
             line == "golfdat " + std::string(command.name);
    })) << command.name;
  }
}

}  // namespace
