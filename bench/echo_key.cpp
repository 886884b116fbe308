// The yardstick for golf's key latency: a minimal curses program that shows each key it reads
// (its code and a count) and ends on q.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(0, 0, "ready");
  refresh();
  for (int count = 1;; ++count) {
    const int key = getch();
    if (key == 'q' || key == ERR) break;
    mvprintw(1, 0, "key %4d, count %6d", key, count);
    refresh();
  }
  endwin();
  return 0;
}
