#pragma once
// The bodies of the fuzz targets. Each runs one input of any length through one part of the
// program and checks what must hold whatever the input; a broken property throws
// FuzzFailure. libFuzzer calls them from fuzz_main.cpp; the normal tests replay the seed
// corpus and every saved crash through the same functions.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct FuzzFailure : std::logic_error {
  using std::logic_error::logic_error;
};

// The first 214 bytes (zero-padded) decode to a record that encodes back to the same bytes.
void FuzzRecordRoundTrip(const uint8_t* data, size_t size);
// The bytes as a whole GOLF.DAT in a private temporary folder: OpenDataFile counts the
// records, LoadIndex sorts them, and FindKey finds every entry's golfer.
void FuzzLoadIndex(const uint8_t* data, size_t size);
// The bytes as a typed line: TrimBlanks and ParseNumberEntry against a plain model of a
// number entry.
void FuzzNumberParse(const uint8_t* data, size_t size);
// The bytes as a script of keys into EnterNumber, EnterText or EnterLine on an in-memory
// console, from a cursor position and prompt length the first bytes choose.
void FuzzEntryKeys(const uint8_t* data, size_t size);
// The bytes as what the terminal library reports for a key, through DecodeKey.
void FuzzKeyDecoding(const uint8_t* data, size_t size);

struct FuzzTarget {
  std::string name;  // also the folder of its seeds (fuzz/corpus/) and crashes (fuzz/regressions/)
  void (*run)(const uint8_t* data, size_t size);
};
// Every target, as the replay test walks them.
const std::vector<FuzzTarget>& FuzzTargets();
