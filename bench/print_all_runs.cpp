// Print-all of 1000 golfers to PRINTER.TXT on a real terminal: the time from the key that
// starts the list until the main menu is back, for this build's golf and, when named, another
// build's (e.g. an older one), turn about so that the machine's load falls on both alike.
//
//   golf_print_all_bench [rounds] [other golf binary]
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "bench/golf_screens.h"
#include "bench/golfer_file.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGolfers = 1000;

// Lines in the file (CR LF ends), or -1 when it cannot be read.
long LinesIn(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return -1;
  long lines = 0;
  for (int c; (c = std::fgetc(file)) != EOF;) lines += c == '\n';
  std::fclose(file);
  return lines;
}

// One print-all by the program in the folder, to a fresh PRINTER.TXT; its milliseconds.
double PrintAll(const std::string& program, const std::string& folder) {
  const std::string printed = folder + "/PRINTER.TXT";
  ::unlink(printed.c_str());
  PtyProgram golf(program, folder);
  if (!AwaitMenu(golf, 0)) throw std::runtime_error(program + ": the menu did not appear");
  golf.Send("5");
  AwaitText(golf, "Press <Enter> to print a list of all records", golf.output().size());
  const size_t from = golf.output().size();
  const auto start = Clock::now();
  golf.Send("\r");
  if (!AwaitMenu(golf, from)) throw std::runtime_error(program + ": the menu did not come back");
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  golf.Send("\x1b");
  if (golf.WaitForExit(std::chrono::seconds(10)) != 0) throw std::runtime_error("golf did not end");
  if (LinesIn(printed) != 2 + kGolfers) throw std::runtime_error(program + ": lines missing");
  return ms;
}

void PrintSamples(const char* name, const Samples& s) {
  std::printf("  %-10s %8.3f ms (%.3f to %.3f)\n", name, s.Median(), s.Quantile(0.25),
              s.Quantile(0.75));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 21;
  std::vector<std::string> programs = {GOLF_BINARY};
  if (argc > 2) programs.emplace_back(argv[2]);
  // Beside the build, not in /tmp, which may be memory.
  char pattern[] = "golf-print-all-bench-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  int status = 0;
  try {
    WriteGolfers(folder + "/GOLF.DAT", kGolfers);
    std::vector<Samples> samples(programs.size());
    for (int r = 0; r < rounds; ++r) {
      for (size_t p = 0; p < programs.size(); ++p) samples[p].Add(PrintAll(programs[p], folder));
    }
    std::printf("print-all of %d golfers to PRINTER.TXT, median (quartiles) of %d runs:\n",
                kGolfers, rounds);
    PrintSamples("this build", samples[0]);
    if (programs.size() > 1) {
      PrintSamples("other", samples[1]);
      std::printf("  ratio %.2f (%s)\n", samples[0].Median() / samples[1].Median(),
                  programs[1].c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "golf_print_all_bench: %s\n", e.what());
    status = 1;
  }
  std::system(("rm -rf '" + folder + "'").c_str());
  return status;
}
