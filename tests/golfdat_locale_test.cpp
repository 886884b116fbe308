// golfdat's text output in a locale that is not UTF-8: the letters its character set has as
// themselves, others as "?", the columns where they were; CSV and HTML stay UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "golfdat/list_text.h"
#include "golfdat/locale_text.h"
#include "tests/golfdat_run.h"
#include "tests/store_harness.h"

namespace {

struct Converted {
  std::string out, err;
};

// What the writes give on standard output and error under a LocaleOutput for the charset.
Converted Through(const std::string& charset, const std::vector<std::string>& writes,
                  bool keep_utf8_after_first = false) {
  std::ostringstream out, err;
  {
    const LocaleOutput locale(out, err, charset);
    for (size_t i = 0; i < writes.size(); ++i) {
      out << writes[i];
      if (i == 0 && keep_utf8_after_first) KeepUtf8(out);
    }
    err << "golfdat: no golfer has the key name \"M\xC3\x9CLLER\"\n";
  }
  out << "|";  // the stream's own buffer back
  return {out.str(), err.str()};
}

TEST(GolfdatLocale, LettersTheCharsetHasAreThemselvesOthersAQuestionMark) {
  struct Case {
    std::string charset;
    std::vector<std::string> writes;
    std::string out;
  };
  const Case cases[] = {
      // ü and é are Latin-1 letters; the shade, the Greek letter and the euro sign are not.
      {"ISO-8859-1", {"M\xC3\xBCller \xE2\x96\x91 \xCE\xB1 \xE2\x82\xAC caf\xC3\xA9\n"},
       "M\xFCller ? ? ? caf\xE9\n|"},
      // Windows-1252 has the euro sign; ASCII (the C locale) has none of them.
      {"CP1252", {"\xE2\x82\xAC\xC3\xBC\n"}, "\x80\xFC\n|"},
      {"ANSI_X3.4-1968", {"M\xC3\xBCller\f\t\n"}, "M?ller\f\t\n|"},
      // A character split across writes arrives whole; bytes that are no UTF-8 are one "?"
      // each, and the byte that broke a sequence off is read afresh.
      {"ISO-8859-1", {"M\xC3", "\xBC", "ller \xFF\xC3z\n"}, "M\xFCller ??z\n|"},
      // A UTF-8 locale changes nothing, not even bytes that are no UTF-8.
      {"UTF-8", {"M\xC3\xBCller \xE2\x96\x91 \xFF\n"}, "M\xC3\xBCller \xE2\x96\x91 \xFF\n|"},
      // A charset iconv does not know: ASCII.
      {"NO-SUCH-CHARSET", {"\xC3\xBC\n"}, "?\n|"},
  };
  for (const Case& c : cases) {
    const Converted converted = Through(c.charset, c.writes);
    EXPECT_EQ(converted.out, c.out) << c.charset;
  }
  EXPECT_EQ(Through("ISO-8859-1", {}).err, "golfdat: no golfer has the key name \"M\xDCLLER\"\n");
  EXPECT_EQ(Through("UTF-8", {}).err, "golfdat: no golfer has the key name \"M\xC3\x9CLLER\"\n");
}

TEST(GolfdatLocale, KeepUtf8PassesTheRestAsItIsAndDoesNothingWithoutALocaleOutput) {
  EXPECT_EQ(Through("ISO-8859-1", {"\xC3\xBC,", "\xC3\xBC\r\n"}, true).out, "\xFC,\xC3\xBC\r\n|");
  std::ostringstream plain;
  KeepUtf8(plain);
  plain << "\xC3\xBC";
  EXPECT_EQ(plain.str(), "\xC3\xBC");
}

// Each character of a list line stays one character, so the handicap still ends in column
// 73 and the mark stands in 75.
TEST(GolfdatLocale, ListColumnsStayInPlaceInLatin1) {
  GolferRecord golfer = MakeGolfer("M\x9ALLER", "\xB0\xB1\xB2 M\x81ller", "J\x81rgen", {{83, 70}}, 7, 12);
  golfer.Mark.Set("*");
  std::ostringstream out, err;
  {
    const LocaleOutput locale(out, err, "ISO-8859-1");
    out << ListLine(golfer);
  }
  EXPECT_EQ(out.str(),
            "M\xDCLLER                         ??? M\xFCller      J\xFCrgen          7       12 *");
}

// golfdat as a Latin-1 terminal runs it, in a Latin-1 locale made for the test when the
// machine has none, and in the C locale.
class GolfdatLocaleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(dir_.File("GOLF.DAT"),
                   GolfDatBytes({MakeGolfer("M\x9ALLER", "M\x81ller", "J\x81rgen\xB1", {{83, 70}}, 7, 12),
                                 MakeGolfer("ADAMS", "Adams", "Al", {{73, 70}}, 3, 3)}));
    const int built = std::system(("localedef -i en_US -f ISO-8859-1 '" +
                                   locales_.File("en_US.ISO-8859-1") + "' >/dev/null 2>&1")
                                      .c_str());
    latin1_ = built == 0;
  }

  // Runs the built golfdat with only the locale's variables set.
  GolfdatRun Run(const std::string& lang, const std::string& arguments) {
    const std::string command = "env -i LANG=" + lang + " LOCPATH='" + locales_.path() + "' '" +
                                GOLFDAT_BINARY + "' " + arguments + " >'" + dir_.File("out") +
                                "' 2>'" + dir_.File("err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFileBytes(dir_.File("out")),
            ReadFileBytes(dir_.File("err"))};
  }

  std::string Data() const { return "'" + dir_.File("GOLF.DAT") + "'"; }

  TempDir dir_, locales_;
  bool latin1_ = false;
};

TEST_F(GolfdatLocaleRun, TextInTheLocaleCsvAndHtmlInUtf8) {
  ASSERT_TRUE(latin1_) << "localedef could not make an ISO-8859-1 locale: this test needs one "
                          "(install the locales package)";
  const std::string lang = "en_US.ISO-8859-1";
  const GolfdatRun list = Run(lang, "list " + Data());
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("\nM\xDCLLER                         M\xFCller          J\xFCrgen?         7       12\n"),
            std::string::npos)
      << list.out;
  const GolfdatRun missing = Run(lang, "explain SM\xC3\x89TH " + Data());
  EXPECT_EQ(missing.err,
            "golfdat: " + dir_.File("GOLF.DAT") + ": no golfer has the key name \"SM\xC9TH\"\n");
  const GolfdatRun found = Run(lang, "explain m\xC3\xBCller " + Data());
  EXPECT_EQ(found.out.substr(0, found.out.find("card number 7\n")), "Key name: M\xDCLLER\nGolfer: J\xFCrgen? M\xFCller, ");

  const GolfdatRun csv = Run(lang, "list " + Data() + " --format csv");
  EXPECT_NE(csv.out.find("M\xC3\x9CLLER,,M\xC3\xBCller,J\xC3\xBCrgen\xE2\x96\x92,"), std::string::npos)
      << csv.out;
  const GolfdatRun html = Run(lang, "list " + Data() + " --format html");
  EXPECT_NE(html.out.find("<td>M\xC3\xBCller</td><td>J\xC3\xBCrgen\xE2\x96\x92</td>"),
            std::string::npos);
  const GolfdatRun exported = Run(lang, "export " + Data());
  EXPECT_NE(exported.out.find("M\xC3\xBCller,J\xC3\xBCrgen\xE2\x96\x92,"), std::string::npos);

  // The journal's reports: the pages in Latin-1, the CSV in UTF-8; check's notes too.
  WriteFileBytes(dir_.File("GOLF.LOG"), "2026-12-01 10:00:00\tadd\tM\xC3\x9CLLER\t\t12\n");
  const std::string journal = " '" + dir_.File("GOLF.LOG") + "'";
  EXPECT_NE(Run(lang, "revisions --since 2026-11-01" + journal).out.find("\nM\xDCLLER   "),
            std::string::npos);
  EXPECT_EQ(Run(lang, "revisions --since 2026-11-01 --format csv" + journal).out,
            "KeyName,OldHandicap,NewHandicap,Changed\r\nM\xC3\x9CLLER,,12,2026-12-01\r\n");
  EXPECT_NE(Run(lang, "history" + journal).out.find("M\xDCLLER"), std::string::npos);
  WriteFileBytes(dir_.File("GOLF.DAT"),
                 GolfDatBytes({MakeGolfer("M\x9ALLER", "", "", {{83, 70}}, 7, 11)}));
  EXPECT_NE(Run(lang, "check " + Data()).out.find("M\xDCLLER"), std::string::npos);
  WriteFileBytes(dir_.File("GOLF.DAT"),
                 GolfDatBytes({MakeGolfer("M\x9ALLER", "M\x81ller", "J\x81rgen\xB1", {{83, 70}}, 7, 12)}));

  // The C locale has no accented letters at all; a UTF-8 one shows every character.
  EXPECT_NE(Run("C", "list " + Data()).out.find("\nM?LLER                         M?ller          J?rgen?"),
            std::string::npos);
  EXPECT_NE(Run("C.UTF-8", "list " + Data()).out.find("\nM\xC3\x9CLLER "), std::string::npos);
}

}  // namespace
