#include "store/journal_line.h"

#include <gtest/gtest.h>

namespace {

const char* const kWhen = "2026-12-23 09:05:07";

}  // namespace

TEST(JournalLine, EveryKindOfEntryReadsBackAsWrittenSeparatorsInTextsIncluded) {
  const JournalEntry entries[] = {
      {kWhen, journal::kAdded, "SMITH", std::nullopt, 12, {}},
      {kWhen, journal::kScoresAdded, "SMITH", 12, -3, {"88/70", "-5/0"}},
      {kWhen, journal::kChanged, "NEW\tKEY", 7, 7, {"KeyName", "OLD\\n", "NEW\tKEY", "Date", "", "x"}},
      {kWhen, journal::kCorrected, "", -32768, 32767, {"Score 3", "90", "91"}},
      {kWhen, journal::kMarked, "LINE\nBREAK\r", 0, 0, {}},
      {kWhen, journal::kArchived, "ÉLAN \\", 4, 4, {}},
  };
  for (const JournalEntry& entry : entries) {
    const std::string line = FormatJournalLine(entry);
    ASSERT_EQ(line.back(), '\n') << entry.action;
    // One line, one LF: no text can end it early.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << entry.action;
    const std::optional<JournalEntry> back =
        ParseJournalLine(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(*back, entry) << line;
  }
  EXPECT_EQ(FormatJournalLine(entries[0]), "2026-12-23 09:05:07\tadd\tSMITH\t\t12\n");
  EXPECT_EQ(FormatJournalLine(entries[2]),
            "2026-12-23 09:05:07\tchange\tNEW\\tKEY\t7\t7\tKeyName\tOLD\\\\n\tNEW\\tKEY\tDate\t\tx\n");
}

TEST(JournalLine, LinesGolfDoesNotWriteAreRefused) {
  const char* const lines[] = {
      "",
      "2026-12-23 09:05:07\tmark\tSMITH\t5",                // a field short
      "2026-12-23 9:05:07\tmark\tSMITH\t5\t5",              // the time's form
      "2026-12-23 09:05:07\tdelete\tSMITH\t5\t5",           // no such action
      "2026-12-23 09:05:07\tmark\tSMITH\t5\t5\textra",      // details where none belong
      "2026-12-23 09:05:07\tchange\tSMITH\t5\t5\tDate\tx",  // not a triple
      "2026-12-23 09:05:07\tscore\tSMITH\t5\t4",            // scores added without a score
      "2026-12-23 09:05:07\tmark\tSMITH\t\t5",              // no handicap before a mark
      "2026-12-23 09:05:07\tmark\tSMITH\t5\t32768",         // beyond 16 bits
      "2026-12-23 09:05:07\tmark\tSMITH\t5\t+5",
      "2026-12-23 09:05:07\tmark\tSM\\ITH\t5\t5",           // an unknown escape
      "2026-12-23 09:05:07\tmark\tSMITH\\\t5\t5",           // an escape cut off
  };
  for (const char* line : lines) EXPECT_FALSE(ParseJournalLine(line).has_value()) << line;
}
