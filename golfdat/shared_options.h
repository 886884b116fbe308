#pragma once
// The options several golfdat commands take, under the same names in every one, and the
// rules they share: which file a command reads, and the form of its output.
#include <cstddef>
#include <string>
#include <string_view>

#include "golfdat/option_parser.h"

inline constexpr OptionSpec kFileOption{
    "file", "GOLF.DAT", "the data file (GOLF.DAT of the current folder, in any letter case)"};
inline constexpr OptionSpec kJournalOption{
    "journal", "GOLF.LOG", "the journal (GOLF.LOG of the current folder, in any letter case)"};
inline constexpr OptionSpec kBomOption{
    "bom", "", "starts the CSV with a byte order mark, for spreadsheets that need one"};
inline constexpr std::string_view kFormats[] = {"text", "csv", "html"};
inline constexpr OptionSpec kFormatOption{
    "format", "", "pages of 80 x 60 for a printer (the default), CSV, or one HTML page",
    kFormats};

// The UTF-8 byte order mark that --bom puts first.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class OutputFormat { kText, kCsv, kHtml };

// The data file: --file; else, when more than `needed` words stand, the last one if it holds
// a "/" or ends in ".DAT" in any letter case (as scripts written before --file name it), taken
// out of the words; else the GOLF.DAT of the current folder.
std::string DataFileArgument(ParsedArguments& parsed, size_t needed);
// The journal the same way: --journal, or a last word holding a "/" or ending in ".LOG", or
// the GOLF.LOG of the current folder.
std::string JournalArgument(ParsedArguments& parsed, size_t needed);
// Throws ArgumentError naming the first word beyond the `most` the command takes.
void NoMoreWords(const ParsedArguments& parsed, size_t most);
// The one word the command takes. Throws ArgumentError "missing " + what when there is none,
// and for a word after it.
std::string OnlyWord(const ParsedArguments& parsed, std::string_view what);
// --format (text unless given). Throws ArgumentError for --bom with another format than csv.
OutputFormat FormatArgument(const ParsedArguments& parsed);
