/*
 * Sorts a command's arguments into words and options by the table of OptionSpec it is given.
 * ParseArguments looks each option up, has CheckedValue test its value and stores it with Set; the
 * command then asks through Has and Value. Wrong input ends in an ArgumentError that names the
 * option as typed or the bad value.
 */
#include "golfdat/option_parser.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsHelp(const std::string& word) { return word == "-h" || word == "--help"; }

// "-" alone is a word (as a file name it would mean standard input), as is the empty word.
bool LooksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view name) {
  const auto it = std::find_if(options.begin(), options.end(),
                               [&](const OptionSpec& o) { return o.name == name; });
  return it == options.end() ? nullptr : &*it;
}

// "a", "a or b", "a, b or c".
std::string Alternatives(std::span<const std::string_view> choices) {
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i];
  }
  return text;
}

std::string CheckedValue(const OptionSpec& option, const std::string& value) {
  const std::string bad = "bad value '" + value + "' for --" + std::string(option.name) + ": ";
  // An option with choices is held to them alone, and its check is not called.
  if (!option.choices.empty()) {
    if (std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end()) {
      throw ArgumentError(bad + Alternatives(option.choices));
    }
    return value;
  }
  if (option.check == nullptr) return value;
  std::optional<std::string> checked = option.check(value);
  if (!checked) throw ArgumentError(bad + std::string(option.wants));
  // The check may hand back another text than the one typed, and that is what gets stored.
  return *checked;
}

}  // namespace

// Gives "--by name|handicap|card" for an option with choices and plain "--all" for one without
// choices or a value name.
std::string OptionShown(const OptionSpec& option) {
  std::string shown = "--" + std::string(option.name);
  if (!option.choices.empty()) {
    shown += ' ';
    for (size_t i = 0; i < option.choices.size(); ++i) {
      shown += (i == 0 ? "" : "|") + std::string(option.choices[i]);
    }
  } else if (!option.value.empty()) {
    shown += " " + std::string(option.value);
  }
  return shown;
}

// An option without a value is stored with an empty one, which still counts as given.
bool ParsedArguments::Has(std::string_view name) const { return Value(name).has_value(); }

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
  assert(FindOption(options_, name) != nullptr);  // a name the command's table has
  // Searched from the end, so the last one given wins: "--by card --by name" gives name.
  for (auto it = given_.rbegin(); it != given_.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

void ParsedArguments::Set(std::string_view name, std::string value) {
  given_.emplace_back(name, std::move(value));
}

ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               std::span<const OptionSpec> options) {
  ParsedArguments parsed(options);
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  // Help is looked for before anything is checked, so it is answered even next to a wrong option.
  // After "--" it is a plain word.
  if (std::any_of(arguments.begin(), end, IsHelp)) {
    parsed.help = true;
    return parsed;
  }
  for (auto it = arguments.begin(); it != end; ++it) {
    const std::string& word = *it;
    if (!LooksLikeOption(word)) {
      parsed.words.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    const std::string typed = word.substr(0, equals);
    const OptionSpec* option = typed.starts_with("--") ? FindOption(options, typed.substr(2))
                                                       : nullptr;
    // Plain help words have returned above, so this one came with a "=", as in "--help=x".
    if (option == nullptr && IsHelp(typed)) {
      throw ArgumentError("option '" + typed + "' takes no value");
    }
    if (option == nullptr) throw ArgumentError("unknown option '" + typed + "'");
    if (!option->TakesValue()) {
      if (equals != std::string::npos) {
        throw ArgumentError("option '" + typed + "' takes no value");
      }
      parsed.Set(option->name, "");
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (it + 1 != end && !LooksLikeOption(*(it + 1))) {
      // A next word that looks like an option is not taken as the value; such a value has to be
      // joined on, as in "--file=-x". A lone "-" is taken.
      value = *++it;
    }
    // Reached with an empty value by "--by=", by an empty next word and when no usable word
    // follows.
    if (value.empty()) throw ArgumentError("option '" + typed + "' needs a value");
    parsed.Set(option->name, CheckedValue(*option, value));
  }
  // The "--" itself is dropped and what follows is added unexamined, leading "-" or not. Without a
  // "--" there is no end + 1 to start from, hence the test.
  if (end != arguments.end()) parsed.words.insert(parsed.words.end(), end + 1, arguments.end());
  return parsed;
}
