/*
 * Turns parsed command-line words and options into a file name, a single word or an output format.
 * The two file functions may take the last word out of the parsed arguments, so a command calls
 * them before NoMoreWords or OnlyWord, which would otherwise count the file as a surplus word.
 */
#include "golfdat/shared_options.h"

#include "golfdat/golfdat_io.h"
#include "store/file_names.h"
#include "text/upper_case.h"

namespace {

// The file named by the option, or by the last word when it looks like one, or nothing.
std::optional<std::string> NamedFile(ParsedArguments& parsed, std::string_view option,
                                     size_t needed, const char* ending) {
  // With the option given, the words stay untouched, even a last one that looks like a file.
  if (std::optional<std::string> named = parsed.Value(option)) return named;
  // The words the command needs are never taken for a file: with needed 1, a lone "A/B" stays a
  // word.
  if (parsed.words.size() <= needed) return std::nullopt;
  const std::string& last = parsed.words.back();
  const bool looks_like_file =
      last.find('/') != std::string::npos ||
      (last.size() >= 4 && UpperCase(last.substr(last.size() - 4)) == ending);
  if (!looks_like_file) return std::nullopt;
  // Copied before pop_back, which destroys the word that last refers to.
  std::string file = last;
  parsed.words.pop_back();
  return file;
}

}  // namespace

std::string DataFileArgument(ParsedArguments& parsed, size_t needed) {
  std::optional<std::string> file = NamedFile(parsed, kFileOption.name, needed, ".DAT");
  return file ? *file : DefaultGolfDat();
}

std::string JournalArgument(ParsedArguments& parsed, size_t needed) {
  std::optional<std::string> file = NamedFile(parsed, kJournalOption.name, needed, ".LOG");
  return file ? *file : CompanionPath("GOLF.DAT", kJournalFileName);
}

void NoMoreWords(const ParsedArguments& parsed, size_t most) {
  if (parsed.words.size() > most) {
    throw ArgumentError("unexpected argument '" + parsed.words[most] + "'");
  }
}

std::string OnlyWord(const ParsedArguments& parsed, std::string_view what) {
  if (parsed.words.empty()) throw ArgumentError("missing " + std::string(what));
  NoMoreWords(parsed, 1);
  return parsed.words[0];
}

OutputFormat FormatArgument(const ParsedArguments& parsed) {
  const std::string format = parsed.Value(kFormatOption.name).value_or("text");
  // The default format is text, so --bom without --format is refused too.
  if (parsed.Has(kBomOption.name) && format != "csv") {
    throw ArgumentError("option '--bom' goes with --format csv only");
  }
  return format == "csv" ? OutputFormat::kCsv
         : format == "html" ? OutputFormat::kHtml
                            : OutputFormat::kText;
}
