#include "golfdat/post_command.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "golfdat/csv_table_reader.h"
#include "golfdat/data_file_update.h"
#include "golfdat/fault_messages.h"
#include "golfdat/score_posting.h"
#include "golfdat/typed_card.h"
#include "store/data_file_reader.h"
#include "store/piece_reader.h"
#include "text/trim.h"
#include "text/whole_number.h"

namespace {

// The most cards one sheet is read for: a score for each golfer of a full file twenty times.
constexpr size_t kMostSheetCards = 20 * 1000;

std::optional<int16_t> WholeNumberOf(std::string_view text) {
  return ReadWholeNumber(TrimBlanks(text), Sign::kPlusOrMinus).value;
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The sheet's columns by header name, in any letter case; -1 for one not there.
struct SheetColumns {
  int key = -1, score = -1, rating = -1;
};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

SheetFault RowFault(int line, int column, std::string text) {
  return {line, column, SheetFaultKind::kNotACard, std::move(text), {}};
}

// Finds the columns; every fault of the header row goes to the posting.
bool ReadSheetHeader(const CsvTableRow& header, SheetColumns& columns, ScorePosting& posting) {
  const std::pair<const char*, int*> known[] = {
      {"KeyName", &columns.key}, {"Score", &columns.score}, {"CourseRating", &columns.rating}};
  const size_t faults = posting.Faults().size();
  for (size_t c = 0; c < header.fields.size(); ++c) {
    for (const auto& [name, place] : known) {
      if (!SameName(TrimBlanks(header.fields[c]), name)) continue;
      if (*place >= 0) {
        posting.AddFault(RowFault(header.line, static_cast<int>(c) + 1,
                                  std::string("the column ") + name +
                                      " stands twice (first as column " +
                                      std::to_string(*place + 1) + ")"));
      } else {
        *place = static_cast<int>(c);
      }
    }
  }
  for (const auto& [name, place] : known) {
    if (*place < 0 && place != &columns.rating) {
      posting.AddFault(RowFault(header.line, 0, std::string("the header row has no ") + name +
                                                    " column"));
    }
  }
  return posting.Faults().size() == faults;
}

// The row of the sheet as a card, or nothing when a number cannot be read (its faults,
// with any of its key name, then go to the posting in the order of their columns).
std::optional<SheetRow> SheetCard(const CsvTableRow& row, const SheetColumns& columns,
                                  ScorePosting& posting) {
  SheetRow card;
  card.line = row.line;
  card.key = row.fields[static_cast<size_t>(columns.key)];
  card.key_column = columns.key + 1;
  card.score_column = columns.score + 1;
  card.rating_column = columns.rating + 1;
  std::vector<SheetFault> faults;
  const auto number = [&](int column, const char* name) -> std::optional<int16_t> {
    const std::string text = TrimBlanks(row.fields[static_cast<size_t>(column)]);
    const std::optional<int16_t> value = WholeNumberOf(text);
    if (!value) {
      faults.push_back({row.line, column + 1, SheetFaultKind::kBadNumber,
                        std::string(name) + " \"" + text +
                            "\" is not a whole number from -32768 to 32767",
                        {}});
    }
    return value;
  };
  const std::optional<int16_t> score = number(columns.score, "Score");
  if (columns.rating >= 0 && !TrimBlanks(row.fields[static_cast<size_t>(columns.rating)]).empty()) {
    card.course_rating = number(columns.rating, "CourseRating");
  }
  if (faults.empty()) {
    card.score = *score;
    return card;
  }
  if (std::optional<SheetFault> key_fault = posting.KeyFault(card)) faults.push_back(*key_fault);
  std::stable_sort(faults.begin(), faults.end(),
                   [](const SheetFault& a, const SheetFault& b) { return a.column < b.column; });
  for (SheetFault& fault : faults) posting.AddFault(std::move(fault));
  return std::nullopt;
}

// Every card of a CSV sheet posted, read a piece at a time; each fault goes to the posting.
void PostSheet(const std::string& path, ScorePosting& posting) {
  PieceReader file(path, "CSV file");
  CsvTableReader table([&](std::string& piece) { return file.Next(piece); },
                       CsvEncoding::kUtf8);
  const auto table_fault = [&] {
    if (const std::optional<ImportFault>& f = table.fault()) {
      posting.AddFault(RowFault(f->line, f->column, f->text));
    }
  };
  CsvTableRow row;
  if (!table.Next(row)) {
    if (!table.fault()) posting.AddFault(RowFault(1, 0, "the file holds no header row"));
    table_fault();
    return;
  }
  SheetColumns columns;
  if (!ReadSheetHeader(row, columns, posting)) return;
  const size_t width = row.fields.size();
  for (size_t cards = 0; table.Next(row);) {
    if (++cards > kMostSheetCards) {
      posting.AddFault(RowFault(row.line, 0,
                                "more than " + std::to_string(kMostSheetCards) +
                                    " cards on one sheet; reading stops here"));
      return;
    }
    if (row.fields.size() != width) {
      posting.AddFault(RowFault(row.line, 0,
                                "the row has " + std::to_string(row.fields.size()) +
                                    " fields; the header row has " + std::to_string(width)));
      continue;
    }
    // A field cut short is no key name and no number: what is left of it says so.
    for (size_t i = 0; i < row.fields.size(); ++i) {
      if (row.dropped[i] > 0) row.fields[i] += "...";
    }
    if (const std::optional<SheetRow> card = SheetCard(row, columns, posting)) posting.Post(*card);
  }
  table_fault();
}

// A typed line without its line end (a CR of a CR LF included).
bool ReadTypedLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Cards piped in, a line each; empty lines are passed over.
void PostPiped(std::istream& in, ScorePosting& posting) {
  int number = 0;
  for (std::string line; ReadTypedLine(in, line);) {
    ++number;
    if (TrimBlanks(line).empty()) continue;
    TypedCard card = ReadTypedCard(line, number);
    if (card.row) {
      posting.Post(*card.row);
    } else {
      for (SheetFault& fault : card.faults) posting.AddFault(std::move(fault));
    }
  }
}

// Cards typed at the terminal up to an empty line, each answered at once; a card with a
// fault is told and left out, for the secretary to type again.
void PostTyped(std::istream& in, const std::optional<int16_t>& rating, ScorePosting& posting,
               std::ostream& out) {
  out << "Type a card a line: KEY NAME, SCORE"
      << (rating ? ", and a COURSE RATING when not " + std::to_string(*rating) + "."
                 : ", COURSE RATING.")
      << "\nAn empty line ends.\n";
  int number = 0;
  for (std::string line; out << "> " << std::flush, ReadTypedLine(in, line);) {
    if (TrimBlanks(line).empty()) return;
    TypedCard card = ReadTypedCard(line, ++number);
    std::vector<SheetFault> faults = card.row ? posting.Post(*card.row) : card.faults;
    if (faults.empty()) out << "  " << posting.PostedLine(posting.Posted().back()) << '\n';
    for (const SheetFault& fault : faults) out << "  not posted: " << fault.text << '\n';
  }
  out << '\n';  // the end of the input ends the line of the last prompt
}

// Asks once whether to save; only an answer starting with y or Y saves.
bool SaveAsked(std::istream& in, std::ostream& out, size_t scores, const std::string& data) {
  out << "Save " << Plural(scores, "score", "scores") << " to " << data << "? (y/n) "
      << std::flush;
  std::string answer;
  if (!ReadTypedLine(in, answer)) out << '\n';
  answer = TrimBlanks(answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

}  // namespace

std::optional<std::string> CourseRatingValue(std::string_view value) {
  if (!WholeNumberOf(value)) return std::nullopt;
  return std::string(TrimBlanks(value));
}

PostOptions PostArguments(ParsedArguments parsed) {
  PostOptions options;
  options.data = DataFileArgument(parsed, 1);
  options.sheet = OnlyWord(parsed, "sheet (a CSV file, or - for cards typed)");
  if (const std::optional<std::string> rating = parsed.Value("rating")) {
    options.rating = WholeNumberOf(*rating);
  }
  options.dry_run = parsed.Has("dry-run");
  return options;
}

int PostCommand(const PostOptions& options, const GolfdatIo& io) {
  return PostCards(options, std::cin, options.sheet == "-" && ::isatty(STDIN_FILENO) == 1, io);
}

int PostCards(const PostOptions& options, std::istream& typed, bool terminal,
              const GolfdatIo& io) {
  // Held from before GOLF.DAT is read until the new one is in place, so that no score golf
  // adds meanwhile is lost; taken first, so that golf running is told before any typing.
  std::optional<DataFileUpdate> update;
  if (!options.dry_run) {
    update.emplace(options.data);
    if (!update->refusal().empty()) {
      io.err << "golfdat: " << update->refusal() << '\n';
      return kGolfdatTrouble;
    }
  }
  ScorePosting posting(ReadWholeRecords(options.data, true), options.rating);
  if (options.sheet != "-") {
    PostSheet(options.sheet, posting);
  } else if (terminal) {
    PostTyped(typed, options.rating, posting, io.out);
  } else {
    PostPiped(typed, posting);
  }
  if (!terminal && !posting.Faults().empty()) {
    // A screenful of them: the rest only counted, as import tells its faults.
    const std::vector<SheetFault>& faults = posting.Faults();
    const size_t told = std::min(faults.size(), BoundedFaults::kMostTold);
    for (size_t i = 0; i < told; ++i) io.err << FaultLine(options.sheet, faults[i]) << '\n';
    if (faults.size() > told) io.err << "golfdat: and " << faults.size() - told << " more faults\n";
    io.err << "golfdat: " << Plural(posting.Faults().size(), "fault", "faults")
           << "; nothing written\n";
    return kGolfdatFaults;
  }
  for (const std::string& line : posting.Review()) io.out << line << '\n';
  const size_t scores = posting.Posted().size();
  if (scores == 0) {
    io.out << "no score to post; nothing written\n";
    return kGolfdatOk;
  }
  if (options.dry_run) {
    io.out << Plural(scores, "score", "scores") << " checked and fit to post to " << options.data
           << "; nothing written (--dry-run)\n";
    return kGolfdatOk;
  }
  if (terminal && !SaveAsked(typed, io.out, scores, options.data)) {
    io.out << "nothing written\n";
    return kGolfdatOk;
  }
  // The whole file replaced by every golfer, the posted scores added, then one journal line
  // per golfer once it is in place.
  const std::error_code journal_failure = update->AddGolfers(
      posting.Golfers(), {}, posting.JournalEntries(JournalTimeNow()), io.hook);
  io.out << Plural(scores, "score", "scores") << " posted to " << options.data << '\n';
  return JournalOutcome(*update, journal_failure, io.err);
}
