// The floor for golf's key latency and memory: the least a curses program does for a key. In
// raw mode it reads each key (an extended key arrives whole) and changes one character of
// the screen for it; it ends on q. The locale is taken as golf takes it, for the same
// wide-character terminal.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(0, 0, "ready");
  refresh();
  for (char shown = 'a';;) {
    const int key = getch();
    if (key == 'q' || key == ERR) break;
    shown = shown == 'z' ? 'a' : static_cast<char>(shown + 1);
    mvaddch(1, 0, static_cast<chtype>(shown));
    refresh();
  }
  endwin();
  return 0;
}
