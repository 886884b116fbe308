// golfdat: the companion command's entry; everything it does is in golfdat_command.
#include <iostream>
#include <string>
#include <vector>

#include "golfdat/golfdat_command.h"
#include "golfdat/locale_text.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const LocaleOutput locale(std::cout, std::cerr);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunGolfdat(arguments, std::cout, std::cerr);
}
