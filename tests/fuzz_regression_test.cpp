/*
 * Replays stored input files through the fuzz targets as an ordinary test. For each target, the
 * files under corpus and then regressions in the GOLF_FUZZ_DATA folder are read whole and handed
 * to the target's run function. A thrown std::exception becomes a failure naming target and file,
 * and the replay goes on with the next file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_targets.h"

#ifndef GOLF_FUZZ_DATA
#error "GOLF_FUZZ_DATA must name the fuzz folder"
#endif

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  // A missing folder counts as empty: fine for regressions, while a missing corpus fails the seed
  // check below.
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps runs comparable.
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(const FuzzTarget& target, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  try {
    target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  } catch (const std::exception& e) {
    ADD_FAILURE() << target.name << " on " << file << ": " << e.what();
  }
}

// Every seed and every input a fuzz run once crashed on goes through its target's body again,
// under the test build's sanitizers.
TEST(FuzzRegressions, SeedsAndSavedCrashesPassEveryTarget) {
  for (const FuzzTarget& target : FuzzTargets()) {
    const std::vector<fs::path> seeds = FilesIn(fs::path(GOLF_FUZZ_DATA) / "corpus" / target.name);
    EXPECT_FALSE(seeds.empty()) << target.name << " has no seed corpus";
    for (const fs::path& file : seeds) Replay(target, file);
    for (const fs::path& file : FilesIn(fs::path(GOLF_FUZZ_DATA) / "regressions" / target.name)) {
      Replay(target, file);
    }
  }
}

}  // namespace
