// A storm of random keys on golf with a few hundred golfers: the program must keep answering,
// and GOLF.DAT must come out whole with every golfer still there (or archived by a filter).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/golfer_files.h"
#include "tests/e2e/tmux_session.h"

namespace {

constexpr int kGolfers = 300;
constexpr int kKeys = 30000;

// The seed: GOLF_STORM_SEED when set, so that a failure can be replayed.
uint32_t StormSeed() {
  const char* text = std::getenv("GOLF_STORM_SEED");
  return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20261223u;
}

// What a terminal sends for one random key. Weighted towards what moves through the screens
// (digits, Enter, the letters the screens ask for). Left out: Ctrl+C, Ctrl+\ and Ctrl+Z, which
// the terminal turns into signals (a stop asked for, not a key). Ctrl+S and Ctrl+Q are in:
// golf turns the terminal's flow control off, so they are refused keys like the others.
std::string RandomKey(std::mt19937& random) {
  static const std::vector<std::string> kSequences = {
      "\x1b[5~", "\x1b[6~", "\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1b[H", "\x1b[F",
      "\x1b[1~", "\x1b[4~", "\x1b[2~", "\x1b[3~", "\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS",
      "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~", "\x1b[23~",
      "\x1b[24~", "\x1b[1;2P", "\x1b[1;5A", "\x1b[5;5~", "\x1b[Z", "\x1bOM"};
  static const std::vector<std::string> kFragments = {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[99",
                                                      "\x1b[5", "\x1b[[", "\x1b\x1b", "\x1b[6;"};
  static const std::vector<std::string> kUtf8 = {"\xC3\xA9", "\xC3\xBC", "\xC3\x91", "\xE2\x82\xAC",
                                                 "\xE2\x94\x80", "\xF0\x9F\x98\x80", "\xC2\xA0",
                                                 "\xC3", "\xE2\x82", "\xFF"};
  static const std::string kMenuLetters = "123456789YNSMUP";
  const int pick = static_cast<int>(random() % 1000);
  if (pick < 200) return std::string(1, kMenuLetters[random() % kMenuLetters.size()]);
  if (pick < 420) return std::string(1, static_cast<char>(32 + random() % 95));
  if (pick < 560) return "\r";
  if (pick < 600) return "\x7f";
  if (pick < 640) {
    static const std::string kControls = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29, 30, 31, 0};
    return std::string(1, kControls[random() % kControls.size()]);
  }
  if (pick < 645) return "\x1b";
  if (pick < 900) return kSequences[random() % kSequences.size()];
  if (pick < 910) return kFragments[random() % kFragments.size()];
  return kUtf8[random() % kUtf8.size()];
}

bool AtMainMenu(const std::vector<std::string>& pane) {
  return pane[4].find("Enter a Selection (1 - 7)") != std::string::npos &&
         pane[14].find("7 - Delete a marked golf record") != std::string::npos &&
         pane[21].find("Wrong Number") == std::string::npos;
}

std::string PaneText(const TmuxSession& golf) {
  std::string text;
  for (const std::string& row : golf.Capture()) text += "|" + row + "|\n";
  return text;
}

// Esc leaves most screens; Enter gets through the entries and messages that Esc does not
// leave. Stops at the main menu, never pressing Esc there (which would end the program).
bool BackToMainMenu(TmuxSession& golf) {
  static const std::vector<std::string> kWayOut = {"Escape", "Escape", "Enter", "n", "Escape",
                                                   "1", "Enter", "Escape", "Enter"};
  for (int attempt = 0; attempt < 120; ++attempt) {
    if (golf.WaitUntil(AtMainMenu, std::chrono::milliseconds(150))) return true;
    if (golf.Exited()) return false;
    golf.SendKeys({kWayOut[static_cast<size_t>(attempt) % kWayOut.size()]});
  }
  return false;
}

// Esc at the main menu ends the program: that is its normal end, status 0. Anything else (a
// run-time error report) is a failure. When it has ended, the files must hold, and it starts
// again on them.
void StartAgainIfEnded(std::unique_ptr<TmuxSession>& golf, const TempFolder& dir,
                       const std::vector<GolferRecord>& before, int sent, int& starts) {
  if (!golf->Exited()) return;
  const std::optional<int> status = golf->WaitForExit();
  ASSERT_TRUE(status == 0 || status == -1)
      << "golf ended with status " << status.value_or(-2) << " after " << sent << " keys:\n"
      << PaneText(*golf);
  const auto problems = LostOrDamagedGolfers(before, ReadFileBytes(dir.File("GOLF.DAT")).value_or(""),
                                             ReadFileBytes(dir.File("DELETED.DTA")).value_or(""));
  ASSERT_TRUE(problems.empty()) << "after " << sent << " keys: " << problems.front();
  golf.reset();
  golf = std::make_unique<TmuxSession>(dir.path);
  ++starts;
  ASSERT_TRUE(golf->WaitForText("records in the file")) << PaneText(*golf);
}

TEST(KeyStormEndToEnd, ProgramKeepsAnsweringAndNoGolferIsLost) {
  const uint32_t seed = StormSeed();
  SCOPED_TRACE("storm seed " + std::to_string(seed) + " (replay with GOLF_STORM_SEED)");
  TempFolder dir;
  const std::vector<GolferRecord> before = TaggedGolfers(kGolfers, seed);
  WriteFileBytes(dir.File("GOLF.DAT"), BytesOf(before));

  std::mt19937 random(seed);
  auto golf = std::make_unique<TmuxSession>(dir.path);
  ASSERT_TRUE(golf->WaitForText("There are currently 300 records in the file"));
  int sent = 0;
  int starts = 1;
  const auto began = std::chrono::steady_clock::now();
  while (sent < kKeys) {
    std::string burst;
    const int keys = 50 + static_cast<int>(random() % 250);
    for (int k = 0; k < keys; ++k) burst += RandomKey(random);
    golf->SendBytes(burst);
    sent += keys;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
    ASSERT_NO_FATAL_FAILURE(StartAgainIfEnded(golf, dir, before, sent, starts));
  }

  // Still answering: back to the menu, into browse and out again, and a normal end. The last
  // burst may still end the program while it is being read.
  for (int tries = 0; !BackToMainMenu(*golf) && tries < 3; ++tries) {
    ASSERT_NO_FATAL_FAILURE(StartAgainIfEnded(golf, dir, before, sent, starts));
  }
  ASSERT_TRUE(AtMainMenu(golf->Capture())) << "no way back to the main menu:\n" << PaneText(*golf);
  golf->Type("2");
  ASSERT_TRUE(golf->WaitForText("Press <Enter> to Browse through Records")) << PaneText(*golf);
  golf->SendKeys({"Escape"});
  ASSERT_TRUE(golf->WaitUntil(AtMainMenu)) << PaneText(*golf);
  golf->SendKeys({"Escape"});
  const std::optional<int> status = golf->WaitForExit();
  ASSERT_TRUE(status == 0 || status == -1) << PaneText(*golf);

  const auto problems = LostOrDamagedGolfers(before, ReadFileBytes(dir.File("GOLF.DAT")).value_or(""),
                                             ReadFileBytes(dir.File("DELETED.DTA")).value_or(""));
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::steady_clock::now() - began).count();
  std::printf("key storm: %d keys, %d starts of golf, %lld s; GOLF.DAT %zu records, "
              "DELETED.DTA %zu lines\n",
              sent, starts, static_cast<long long>(seconds),
              ReadFileBytes(dir.File("GOLF.DAT")).value_or("").size() / 214,
              ArchiveLines(ReadFileBytes(dir.File("DELETED.DTA")).value_or("")).size());
}

}  // namespace
