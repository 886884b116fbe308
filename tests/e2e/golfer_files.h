#pragma once
// Files for the hardening end-to-end tests: a GOLF.DAT of golfers with unguessable key names
// and a tag of their own in the Reserved bytes (which no operation touches, so the tag
// follows a golfer through marks and the filter), and the check that after whatever the
// program went through every one of those golfers is still in GOLF.DAT or in DELETED.DTA.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "golfdat/file_check.h"
#include "store/golfer_record.h"

// count golfers from the seed: key names of 12 random capitals (no key a user or a random
// storm of keys would type), names, scores with their true handicap, every tenth marked.
inline std::vector<GolferRecord> TaggedGolfers(int count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < count; ++i) {
    GolferRecord g;
    std::string key;
    for (int c = 0; c < 12; ++c) key += static_cast<char>('A' + random() % 26);
    g.KeyName.Set(key);
    g.Date.Set("05-06-26");
    g.FirstName.Set(i % 3 == 0 ? "Ren\x82" : "First" + std::to_string(i));
    g.LastName.Set("Last" + std::to_string(i));
    g.Mark.Set(i % 10 == 3 ? "*" : " ");
    for (size_t b = 0; b < g.Reserved.size(); ++b) g.Reserved[b] = static_cast<uint8_t>(random());
    g.Reserved[0] = 'T';  // never all zero, unlike the Reserved of a golfer added by the program
    g.Reserved[1] = static_cast<uint8_t>(i & 0xFF);
    g.Reserved[2] = static_cast<uint8_t>(i >> 8);
    g.CardNumber = static_cast<int16_t>(i + 1);
    g.TotalScores = 1;
    g.Score[1] = static_cast<int16_t>(80 + i % 20);
    g.CourseRating[1] = 70;
    g.Handicap = 0;  // a note for golfdat check only
    golfers.push_back(g);
  }
  return golfers;
}

inline std::string BytesOf(const std::vector<GolferRecord>& golfers) {
  return EncodeRecords(golfers);
}

// The fields of the lines of DELETED.DTA: texts between double quotes (nothing escaped inside),
// numbers bare, commas between, CR LF after each line.
inline std::vector<std::vector<std::string>> ArchiveLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = start; i < end; ++i) {
      if (text[i] == '"') {
        quoted = !quoted;
      } else if (text[i] == ',' && !quoted) {
        fields.push_back(field);
        field.clear();
      } else {
        field += text[i];
      }
    }
    fields.push_back(field);
    lines.push_back(fields);
    start = end + 2;
  }
  return lines;
}

// The archive line a golfer gives when the filter removes it: key, date, last, first, mark,
// card, handicap, then the 20 score pairs.
inline std::vector<std::string> ArchiveFields(const GolferRecord& g) {
  std::vector<std::string> fields = {g.KeyName.Trimmed(), g.Date.Trimmed(), g.LastName.Trimmed(),
                                     g.FirstName.Trimmed(), "*", std::to_string(g.CardNumber),
                                     std::to_string(g.Handicap)};
  for (int k = 1; k <= layout::kMaxScores; ++k) {
    fields.push_back(std::to_string(g.Score[k]));
    fields.push_back(std::to_string(g.CourseRating[k]));
  }
  return fields;
}

// What is wrong with the files after a run, each problem one line; empty when GOLF.DAT is a
// whole number of sound records (golfdat check finds no fault), every golfer of `before` is
// in it unchanged but for its Mark or else archived in DELETED.DTA (exactly one of the two),
// and every other record is a golfer the program added (Reserved all zero).
inline std::vector<std::string> LostOrDamagedGolfers(const std::vector<GolferRecord>& before,
                                                     const std::string& golf_dat,
                                                     const std::string& deleted_dta) {
  std::vector<std::string> problems;
  for (const CheckFinding& f : CheckGolfDat(golf_dat)) {
    if (f.fault) problems.push_back("GOLF.DAT: " + f.text);
  }
  const std::vector<GolferRecord> now = DecodeRecords(golf_dat);
  const auto lines = ArchiveLines(deleted_dta);
  std::vector<int> held(before.size(), 0);
  for (size_t r = 0; r < now.size(); ++r) {
    const GolferRecord& g = now[r];
    const std::string where = "record " + std::to_string(r + 1) + " (" + g.KeyName.Trimmed() + ")";
    bool added = true;
    for (uint8_t b : g.Reserved) added = added && b == 0;
    if (added) continue;
    size_t i = 0;
    while (i < before.size() && before[i].Reserved != g.Reserved) ++i;
    if (i == before.size()) {
      problems.push_back(where + ": Reserved bytes of no golfer");
      continue;
    }
    ++held[i];
    GolferRecord unmarked = g;
    unmarked.Mark = before[i].Mark;
    if (!(unmarked == before[i])) problems.push_back(where + ": not the golfer it was");
    if (g.Mark.bytes[0] != '*' && g.Mark.bytes[0] != ' ') problems.push_back(where + ": bad mark");
  }
  for (size_t i = 0; i < before.size(); ++i) {
    int archived = 0;
    for (const auto& line : lines) archived += line == ArchiveFields(before[i]) ? 1 : 0;
    if (held[i] + archived != 1) {
      problems.push_back("golfer " + before[i].KeyName.Trimmed() + ": " + std::to_string(held[i]) +
                         " times in GOLF.DAT, " + std::to_string(archived) + " in DELETED.DTA");
    }
  }
  return problems;
}
