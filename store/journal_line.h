#pragma once
// The text of GOLF.LOG, written by golf and read back by golfdat. One change per line,
// UTF-8, ended by LF; the fields are separated by one tab:
//
//   when \t action \t key \t before \t after [\t detail]...
//
// when is "YYYY-MM-DD HH:MM:SS"; before is empty for a golfer added or imported; before and
// after are the handicaps in plain decimal. Inside a field a backslash, tab, CR and LF are
// written \\, \t, \r and \n, so no field can hold a separator and every line reads back as
// written.
#include <optional>
#include <string>
#include <string_view>

#include "store/journal_entry.h"

// Whether the year, month (1 to 12) and day name a day of the Gregorian calendar.
bool IsCalendarDate(int year, int month, int day);
// The entry's line, LF included.
std::string FormatJournalLine(const JournalEntry& entry);
// The entry a line holds (without its LF), or nothing when the line is not one golf writes:
// a wrong field count, action or number, a bad escape, or a time that is not a real date
// and time of day.
std::optional<JournalEntry> ParseJournalLine(std::string_view line);
