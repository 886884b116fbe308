#include "devices/terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <climits>
#include <cstring>
#include <cwchar>
#include <deque>
#include <stdexcept>
#include <string>

#include "text/cp437.h"
#include "console/key_decoding.h"

static_assert(curses_key::kOk == OK && curses_key::kCodeYes == KEY_CODE_YES);
static_assert(curses_key::kDown == KEY_DOWN && curses_key::kUp == KEY_UP &&
              curses_key::kLeft == KEY_LEFT && curses_key::kRight == KEY_RIGHT &&
              curses_key::kHome == KEY_HOME && curses_key::kBackspace == KEY_BACKSPACE &&
              curses_key::kF0 == KEY_F0 && curses_key::kDc == KEY_DC &&
              curses_key::kIc == KEY_IC && curses_key::kNpage == KEY_NPAGE &&
              curses_key::kPpage == KEY_PPAGE && curses_key::kEnter == KEY_ENTER &&
              curses_key::kA1 == KEY_A1 && curses_key::kA3 == KEY_A3 &&
              curses_key::kB2 == KEY_B2 && curses_key::kC1 == KEY_C1 &&
              curses_key::kC3 == KEY_C3 && curses_key::kBtab == KEY_BTAB &&
              curses_key::kEnd == KEY_END && curses_key::kFind == KEY_FIND &&
              curses_key::kSelect == KEY_SELECT && curses_key::kResize == KEY_RESIZE &&
              curses_key::kMouse == KEY_MOUSE &&
              curses_key::kMin == KEY_MIN);

namespace {

constexpr int kMinimumRows = 24;
constexpr int kEscapeDelayMs = 25;

// Text-mode colour numbers 0 to 7 (black, blue, green, cyan, red, magenta, brown, white).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The terminal's line drawing for the box characters of code page 437, used outside UTF-8
// locales: double lines become single ones, the junctions the matching tees.
chtype LineDrawing(uint8_t byte) {
  switch (byte) {
    case 179: case 186:
      return ACS_VLINE;
    case 196: case 205:
      return ACS_HLINE;
    case 218: case 201: case 213: case 214:
      return ACS_ULCORNER;
    case 191: case 187: case 183: case 184:
      return ACS_URCORNER;
    case 192: case 200: case 211: case 212:
      return ACS_LLCORNER;
    case 217: case 188: case 189: case 190:
      return ACS_LRCORNER;
    case 180: case 181: case 182: case 185:
      return ACS_RTEE;
    case 195: case 198: case 199: case 204:
      return ACS_LTEE;
    case 193: case 202: case 207: case 208:
      return ACS_BTEE;
    case 194: case 203: case 209: case 210:
      return ACS_TTEE;
    case 197: case 206: case 215: case 216:
      return ACS_PLUS;
    case 176: case 177: case 178:
      return ACS_CKBOARD;
    case 219:
      return ACS_BLOCK;
    default:
      return '?';
  }
}

// The sequences that xterm, rxvt, tmux, screen and the Linux console send for the extended
// keys. Each one the terminal description lacks is taught to curses, so that the keys arrive
// even under a TERM that does not quite match the terminal (tmux sends ESC [1~ for Home and
// ESC [Z for Shift+Tab whatever TERM says).
struct KeySequence {
  const char* bytes;
  int code;
};
constexpr KeySequence kKnownSequences[] = {
    {"\033[A", KEY_UP},       {"\033[B", KEY_DOWN},     {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},     {"\033OA", KEY_UP},       {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},    {"\033OD", KEY_LEFT},     {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},     {"\033[7~", KEY_HOME},    {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},     {"\033[F", KEY_END},      {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},      {"\033[2~", KEY_IC},      {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},   {"\033[6~", KEY_NPAGE},   {"\033[Z", KEY_BTAB},
    {"\033OP", KEY_F(1)},     {"\033OQ", KEY_F(2)},     {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},     {"\033[11~", KEY_F(1)},   {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},   {"\033[14~", KEY_F(4)},   {"\033[15~", KEY_F(5)},
    {"\033[[A", KEY_F(1)},    {"\033[[B", KEY_F(2)},    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},    {"\033[[E", KEY_F(5)},    {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},   {"\033[19~", KEY_F(8)},   {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)},  {"\033[23~", KEY_F(11)},  {"\033[24~", KEY_F(12)},
};

void TeachKnownSequences() {
  for (const KeySequence& k : kKnownSequences) {
    // Unknown (0), or bound to a code the library made up for a non-standard capability.
    const int bound = key_defined(k.bytes);
    if (bound == 0 || bound > KEY_MAX) define_key(k.bytes, k.code);
  }
}

// Whether the locale's character set has the character (a Latin-1 terminal has ü, not ░).
bool InLocale(char32_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<size_t>(-1);
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

struct Terminal::State {
  SCREEN* screen = nullptr;
  bool restored = false;
  bool utf8 = false;
  // How each code page 437 byte is shown: a wide character where the locale's character set
  // has it (every one in UTF-8, the letters in Latin-1 and the like; 0 where it lacks it),
  // otherwise an ASCII character or a line-drawing one.
  std::array<wchar_t, 256> wide{};
  std::array<chtype, 256> narrow{};
  CharacterDecoder characters{false};
  bool colors = false;
  // NO_COLOR: the terminal's own colours, and reverse video for what is dark on light.
  bool no_color = false;
  int pair_count = 0;
  // Colour pair of each (curses foreground, curses background), 0 when not yet allocated.
  std::array<short, 16 * 8> pairs{};

  Screen model;
  bool have_model = false;
  // What the terminal shows: the cells last sent, valid only when shown_valid.
  Screen shown;
  bool shown_valid = false;
  int shown_cursor = -1;  // the curs_set value in force
  bool size_message = false;

  std::deque<std::string> pending;

  bool TooSmall() const { return LINES < kMinimumRows || COLS < kScreenColumns; }

  // The attributes and colour pair of a cell's colours. 7 on 0 is pair 0, which curses
  // shows as white on black; other pairs are made as they are first needed.
  void Colours(const Cell& cell, attr_t& attrs, short& pair) {
    attrs = A_NORMAL;
    pair = 0;
    const bool bright = cell.fg >= 8;
    if (!colors) {
      if (bright) attrs |= A_BOLD;
      // Dark on light (the warnings' black on white) stands out; dark on blue is the
      // screen after a warning, shown plain.
      if (no_color ? cell.bg == 7 : cell.bg != 0) attrs |= A_REVERSE;
      return;
    }
    if ((cell.fg & 7) == 7 && cell.bg == 0) {
      if (bright) attrs |= A_BOLD;
      return;
    }
    short fg = kCursesColor[cell.fg & 7];
    if (bright) {
      if (COLORS >= 16) {
        fg = static_cast<short>(fg + 8);
      } else {
        attrs |= A_BOLD;
      }
    }
    const short bg = kCursesColor[cell.bg & 7];
    short& slot = pairs[static_cast<size_t>(fg * 8 + bg)];
    if (slot == 0 && pair_count + 1 < COLOR_PAIRS) {
      ++pair_count;
      if (init_pair(static_cast<short>(pair_count), fg, bg) == OK) {
        slot = static_cast<short>(pair_count);
      }
    }
    pair = slot;
  }

  // Sends columns first to last of a model row to the curses window, one call for each run
  // of cells shown the same way: as wide characters where the locale has them, otherwise
  // as ASCII or line drawing (in UTF-8 the whole span is one run).
  void PutSpan(int row, int first, int last, const ScreenRow& cells) {
    std::array<cchar_t, kScreenColumns> wide_span;
    std::array<chtype, kScreenColumns> narrow_span;
    int start = first;
    while (start <= last) {
      const bool as_wide = wide[cells[static_cast<size_t>(start - 1)].ch] != 0;
      int count = 0;
      for (int column = start; column <= last; ++column, ++count) {
        const Cell& cell = cells[static_cast<size_t>(column - 1)];
        if ((wide[cell.ch] != 0) != as_wide) break;
        attr_t attrs;
        short pair;
        Colours(cell, attrs, pair);
        if (as_wide) {
          const wchar_t text[2] = {wide[cell.ch], L'\0'};
          setcchar(&wide_span[static_cast<size_t>(count)], text, attrs, pair, nullptr);
        } else {
          narrow_span[static_cast<size_t>(count)] = narrow[cell.ch] | attrs | COLOR_PAIR(pair);
        }
      }
      if (as_wide) {
        mvwadd_wchnstr(stdscr, row - 1, start - 1, wide_span.data(), count);
      } else {
        mvwaddchnstr(stdscr, row - 1, start - 1, narrow_span.data(), count);
      }
      start += count;
    }
  }

  // Sends the runs of cells in which a row differs from what is shown, one call a run; runs
  // apart by a few equal cells go as one, which costs curses less than a second run.
  void PutChangedRuns(int row, const ScreenRow& now, const ScreenRow& before) {
    constexpr int kJoinGap = 4;
    int c = 0;
    while (c < kScreenColumns) {
      if (now[static_cast<size_t>(c)] == before[static_cast<size_t>(c)]) {
        ++c;
        continue;
      }
      const int first = c;
      int last = c;
      for (++c; c < kScreenColumns && c - last <= kJoinGap; ++c) {
        if (!(now[static_cast<size_t>(c)] == before[static_cast<size_t>(c)])) last = c;
      }
      PutSpan(row, first + 1, last + 1, now);
      c = last + 1;
    }
  }

  void ShowSizeMessage() {
    werase(stdscr);
    char now[64];
    std::snprintf(now, sizeof now, "It is now %d x %d.", COLS, LINES);
    const char* lines[] = {"The terminal is too small.", "Please make it at least 80 x 24.",
                           now, "Ctrl+C quits."};
    const int top = LINES / 2 - 2;
    for (int i = 0; i < 4; ++i) {
      const int length = static_cast<int>(std::strlen(lines[i]));
      const int column = length >= COLS ? 0 : (COLS - length) / 2;
      mvwaddnstr(stdscr, top + i, column, lines[i], COLS);
    }
    leaveok(stdscr, TRUE);
    SetCursor(0);
    wnoutrefresh(stdscr);
    doupdate();
    size_message = true;
    shown_valid = false;
  }

  void SetCursor(int visibility) {
    if (visibility == shown_cursor) return;
    if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
    shown_cursor = visibility;
  }

  void Draw() {
    if (TooSmall()) {
      ShowSizeMessage();
      return;
    }
    if (size_message) {
      werase(stdscr);
      size_message = false;
      shown_valid = false;
    }
    const int rows = LINES < kScreenRows ? LINES : kScreenRows;
    bool changed = !shown_valid;
    for (int r = 1; r <= rows; ++r) {
      const ScreenRow& now = model.Row(r);
      ScreenRow& before = shown.Row(r);
      if (shown_valid && std::memcmp(now.data(), before.data(), sizeof now) == 0) continue;
      if (!shown_valid) {
        PutSpan(r, 1, kScreenColumns, now);
      } else {
        PutChangedRuns(r, now, before);
      }
      before = now;
      changed = true;
    }
    shown_valid = true;
    const int visibility = !model.cursor_visible ? 0 : model.cursor_block ? 2 : 1;
    const int column = model.column > kScreenColumns ? kScreenColumns : model.column;
    // A hidden cursor's place is not seen: moving it alone sends nothing.
    if (visibility != shown_cursor ||
        (visibility != 0 && (model.row != shown.row || column != shown.column))) {
      changed = true;
    }
    if (!changed) return;
    leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
    wmove(stdscr, model.row - 1, column - 1);
    SetCursor(visibility);
    shown.row = model.row;
    shown.column = column;
    wnoutrefresh(stdscr);
    doupdate();
  }
};

Terminal::Terminal() : state_(std::make_unique<State>()) {
  // Only the character set comes from the locale (whether the terminal speaks UTF-8); the
  // other categories stay "C", so numbers and dates keep their one form (and start-up skips
  // loading them).
  std::setlocale(LC_CTYPE, "");
  State& s = *state_;
  s.utf8 = LocaleIsUtf8();
  s.characters = CharacterDecoder(s.utf8);
  const char* term = std::getenv("TERM");
  s.screen = newterm(nullptr, stdout, stdin);
  if (s.screen == nullptr) {
    throw std::runtime_error(std::string("cannot use the terminal type \"") +
                             (term ? term : "") + "\"");
  }
  set_term(s.screen);
  // A full screen needs the cursor put anywhere: a terminal without that is no use.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(s.screen);
    s.screen = nullptr;
    throw std::runtime_error(std::string("the terminal type \"") + (term ? term : "") +
                             "\" cannot position the cursor");
  }
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  TeachKnownSequences();
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  // Every Present completes even while keys are waiting.
  typeahead(-1);
  set_escdelay(kEscapeDelayMs);
  const char* no_color = std::getenv("NO_COLOR");
  s.no_color = no_color != nullptr && *no_color != '\0';
  if (has_colors() && !s.no_color) {
    start_color();
    s.colors = true;
  }
  // Until the screen has once been left and resumed, ncurses sends each cursor movement in
  // a write of its own (some 27 per screen update); afterwards an update is one write.
  refresh();
  endwin();
  refresh();
  // Ctrl+S and Ctrl+Q are keys like the others, not a flow control that freezes the screen;
  // def_prog_mode keeps that for every return from endwin.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t ch = Cp437ToUnicode(byte);
    const bool one_column = (ch >= 32 && ch < 127) || wcwidth(static_cast<wchar_t>(ch)) == 1;
    if (s.utf8) {
      s.wide[byte] = one_column ? static_cast<wchar_t>(ch) : L'?';
    } else if (ch >= 127 && one_column && LineDrawing(byte) == '?' && InLocale(ch)) {
      s.wide[byte] = static_cast<wchar_t>(ch);
    }
    s.narrow[byte] = ch == U' ' ? ' ' : (ch > 32 && ch < 127) ? static_cast<chtype>(ch)
                                                               : LineDrawing(byte);
  }
}

Terminal::~Terminal() {
  Restore();
  if (state_->screen != nullptr) delscreen(state_->screen);
}

void Terminal::Restore() {
  State& s = *state_;
  if (s.restored || s.screen == nullptr) return;
  s.restored = true;
  curs_set(1);
  endwin();
}

void Terminal::Present(const Screen& screen) {
  State& s = *state_;
  if (s.restored) return;
  s.model = screen;
  s.have_model = true;
  s.Draw();
}

void Terminal::Redraw() {
  State& s = *state_;
  // The terminal may hold anything after a resize: clear it and send every cell again.
  clearok(curscr, TRUE);
  werase(stdscr);
  s.shown_valid = false;
  s.shown_cursor = -1;
  if (s.have_model || s.TooSmall()) {
    s.Draw();
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void Terminal::Bell() {
  if (!state_->restored) beep();
}

void Terminal::ReadPending() {
  State& s = *state_;
  // Everything waiting is read in one go, so that the pieces of an escape sequence the
  // library did not know are seen together.
  // Bytes are put together into characters here rather than by the library, which drops
  // a byte the locale cannot read without a word and may take the next key into it.
  std::vector<RawKey> batch;
  for (;;) {
    const int code = wgetch(stdscr);
    if (code == ERR) break;
    if (code == KEY_RESIZE) {
      Redraw();
      continue;
    }
    if (code >= KEY_MIN) {
      batch.push_back({KEY_CODE_YES, code});
    } else {
      s.characters.Feed(static_cast<unsigned char>(code), batch);
    }
  }
  // What is typed while the terminal is too small is not seen by the user: it is refused,
  // not kept for the screen that comes back.
  const bool refused = s.TooSmall();
  for (std::string& key : DecodeKeys(batch)) {
    if (key.empty() || refused) {
      beep();
    } else {
      s.pending.push_back(std::move(key));
    }
  }
}

std::string Terminal::Poll() {
  State& s = *state_;
  if (s.restored) return "";
  ReadPending();
  if (s.TooSmall() || s.pending.empty()) return "";
  std::string key = std::move(s.pending.front());
  s.pending.pop_front();
  return key;
}

void Terminal::Wait(int max_ms) {
  State& s = *state_;
  if (StopWasRequested()) throw StopRequested{};
  if (s.restored) return;
  ReadPending();
  if (!s.pending.empty() && !s.TooSmall()) return;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, max_ms < 0 ? 0 : max_ms);
  // A terminal that has gone away would wake every poll at once: leave as on a hang-up.
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    RequestStop(SIGHUP);
  }
  if (StopWasRequested()) throw StopRequested{};
}
