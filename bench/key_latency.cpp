// Key latency on a real terminal (a pseudo-terminal driven by this program): the time from a
// key written to the terminal until the last byte of the screen update it causes has arrived,
// for golf browsing a 1000-golfer GOLF.DAT with Page Down, against a minimal curses program
// that echoes the key. Prints the medians and their ratio (target: 1.5 or less).
//
//   golf_key_latency [SAMPLES]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/golfer_record.h"

namespace {

using Clock = std::chrono::steady_clock;

// An update has ended at its last byte before this much silence.
constexpr auto kQuiet = std::chrono::milliseconds(15);
constexpr const char* kPageDown = "\x1b[6~";

class Terminal {
 public:
  Terminal(const std::string& program, const std::string& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      unsetenv("GOLF_PRINTER");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Terminal() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(master_);
  }

  // Reads until kQuiet passes without output (or `limit` passes); the time of the last byte
  // read, or nothing when none came. What arrived is appended to `seen`.
  std::optional<Clock::time_point> ReadUpdate(std::string& seen,
                                              std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::optional<Clock::time_point> last;
    const auto deadline = Clock::now() + limit;
    for (;;) {
      const auto now = Clock::now();
      const auto quiet_end = (last ? *last : now) + kQuiet;
      if (last && now >= quiet_end) return last;
      if (now >= deadline) return last;
      const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
          (last ? quiet_end : deadline) - now);
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(wait.count()) + 1) <= 0) continue;
      char chunk[8192];
      const ssize_t n = read(master_, chunk, sizeof chunk);
      if (n > 0) {
        last = Clock::now();
        seen.append(chunk, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        return last;
      }
    }
  }

  void Send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("write failed");
    }
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
};

void WriteGolfers(const std::string& path) {
  std::mt19937 random(1000);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 1; i <= 1000; ++i) {
    GolferRecord record{};
    std::string key;
    for (int k = 0; k < 12; ++k) key += static_cast<char>('A' + random() % 26);
    record.KeyName.Set(key);
    record.LastName.Set("Last" + std::to_string(i));
    record.FirstName.Set("First");
    record.Date.Set("12-23-26");
    record.Mark.Set("");
    record.CardNumber = static_cast<int16_t>(i);
    record.TotalScores = 20;
    for (int k = 1; k <= 20; ++k) {
      record.Score[k] = static_cast<int16_t>(80 + (i + k) % 15);
      record.CourseRating[k] = 71;
    }
    const RecordBytes bytes = EncodeRecord(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Microseconds from a Page Down written until the last byte of its update; the update's
// bytes are added to `bytes`.
double PageDownLatency(Terminal& terminal, size_t& bytes) {
  std::string seen;
  const auto sent = Clock::now();
  terminal.Send(kPageDown);
  const auto last = terminal.ReadUpdate(seen, std::chrono::seconds(5));
  if (!last) throw std::runtime_error("no screen update after a key");
  bytes += seen.size();
  return std::chrono::duration<double, std::micro>(*last - sent).count();
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// Waits until `text` has been drawn and the screen is quiet.
void AwaitText(Terminal& terminal, const std::string& text) {
  std::string seen;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (seen.find(text) == std::string::npos) {
    if (Clock::now() > deadline) throw std::runtime_error("\"" + text + "\" never appeared");
    terminal.ReadUpdate(seen, std::chrono::seconds(1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = argc > 1 ? std::atoi(argv[1]) : 300;
  char folder[] = "/tmp/golf-latency-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string golf_dat = std::string(folder) + "/GOLF.DAT";
  WriteGolfers(golf_dat);

  std::vector<double> golf, echo;
  size_t golf_bytes = 0, echo_bytes = 0;
  try {
    Terminal golf_terminal(GOLF_BINARY, folder);
    AwaitText(golf_terminal, "7 - Delete a marked golf record");
    golf_terminal.Send("2");
    AwaitText(golf_terminal, "Press <Enter> to Browse through Records");
    golf_terminal.Send("\r");
    AwaitText(golf_terminal, "of 1000");
    Terminal echo_terminal(ECHO_KEY_BINARY, folder);
    AwaitText(echo_terminal, "ready");
    // Turn about, so that a change in the machine's load falls on both alike.
    for (int i = 0; i < samples; ++i) {
      golf.push_back(PageDownLatency(golf_terminal, golf_bytes));
      echo.push_back(PageDownLatency(echo_terminal, echo_bytes));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_key_latency: %s\n", e.what());
    return 1;
  }
  std::remove(golf_dat.c_str());
  rmdir(folder);

  const double golf_median = Percentile(golf, 0.5), echo_median = Percentile(echo, 0.5);
  std::printf("key to screen, browse Page Down in 1000 golfers (%d samples): golf median %.0f us"
              " (p90 %.0f us), minimal echo program median %.0f us (p90 %.0f us), ratio %.2f;"
              " target <= 1.5\n",
              samples, golf_median, Percentile(golf, 0.9), echo_median, Percentile(echo, 0.9),
              golf_median / echo_median);
  std::printf("terminal bytes per update: golf %zu, minimal echo program %zu\n",
              golf_bytes / static_cast<size_t>(samples), echo_bytes / static_cast<size_t>(samples));
  return 0;
}
