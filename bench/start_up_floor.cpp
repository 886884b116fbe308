// The floor for golf's start-up: a minimal curses program that draws one boxed screen of text
// (a frame, a title box and eight lines, as large as golf's menu) and exits.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  cbreak();
  noecho();
  curs_set(0);
  mvaddstr(0, 19, "╔════════════════════════════════════════╗");
  mvaddstr(1, 4, "┌──────────────╢       M I N I M A L   S C R E E N      ╟──────────────┐");
  mvaddstr(2, 19, "╚════════════════════════════════════════╝");
  for (int row = 2; row < 19; ++row) {
    mvaddstr(row, 4, "│");
    mvaddstr(row, 75, "│");
  }
  mvaddstr(19, 4, "└──────────────────────────────────────────────────────────────────────┘");
  for (int line = 0; line < 8; ++line) {
    mvaddstr(4 + line, 19, "A line of text on the one screen drawn");
  }
  refresh();
  endwin();
  return 0;
}
