/*
 * Builds the table of named fuzz bodies once, at the first call, and returns that same table
 * afterwards.
 */
#include "fuzz/fuzz_targets.h"

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"record_round_trip", FuzzRecordRoundTrip},
      {"load_index", FuzzLoadIndex},
      {"number_parse", FuzzNumberParse},
      {"entry_keys", FuzzEntryKeys},
      {"key_decoding", FuzzKeyDecoding},
  };
  return targets;
}
