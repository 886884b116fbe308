#pragma once
// One parser for the words of every golfdat command: each command has a table of its options,
// and the parser sorts the words into the options' values and the other words, in order.
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A mistake on the command line: what() is one line naming what was wrong.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command name that is no command of golfdat's; the hint then points to the list of them.
class UnknownCommandError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

// Checks an option's value: the value as the command takes it, or nothing for a bad one.
using ValueCheck = std::optional<std::string> (*)(std::string_view value);

// One option of a command's table, given as --NAME, or for one with a value as --NAME VALUE
// or --NAME=VALUE.
struct OptionSpec {
  std::string_view name;   // without the dashes
  std::string_view value;  // what the help calls the value ("DATE"); empty for a flag
  std::string_view help;   // what the option does, for the command's --help
  std::span<const std::string_view> choices = {};  // the values allowed, when only some are
  ValueCheck check = nullptr;   // else a check of the value
  std::string_view wants = {};  // what a value the check refuses is told it should be

  // Whether the option takes a value.
  constexpr bool TakesValue() const { return !value.empty() || !choices.empty(); }
};

// How the help and the usage show the option: "--by name|handicap|card", "--file GOLF.DAT".
std::string OptionShown(const OptionSpec& option);

// The words of a command line sorted out by the command's option table.
class ParsedArguments {
 public:
  explicit ParsedArguments(std::span<const OptionSpec> options) : options_(options) {}

  std::vector<std::string> words;  // the words that are no option, in their order
  bool help = false;               // -h or --help was given

  // Whether the option of the table, named without its dashes, was given.
  bool Has(std::string_view name) const;
  // The value it was last given (checked as its table says), or nothing.
  std::optional<std::string> Value(std::string_view name) const;
  // Records the option as given (a flag with an empty value).
  void Set(std::string_view name, std::string value);

 private:
  std::span<const OptionSpec> options_;
  std::vector<std::pair<std::string_view, std::string>> given_;
};

// Sorts out the words after the command's name. Options may stand before, between or after
// the other words, and may be given again (the last value counts); "--" ends them, the words
// after it taken as they are. -h or --help anywhere before "--" asks for the help, and then
// nothing else is looked at. A word starting with "-" is never taken for an option's value
// unless joined to it with "=". Throws ArgumentError for an unknown option, an option
// without its value, a flag given a value and a value its table refuses.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               std::span<const OptionSpec> options);
