#pragma once
// Line entry at the cursor: echo and editing (Left, Right, Home, End, Backspace, Delete,
// Ctrl+U, and Esc as EscInEntry tells), ended by Enter. All three leave the cursor at
// column 1 of the row below, with EntryRow and EntryEnd telling how far the typing reached. Numbers and texts that cannot be taken are refused with "Redo from
// start" (after "Overflow" for a number out of range) and asked again from the cursor.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/whole_number.h"

struct Console;

// What Esc typed inside an entry does.
enum class EscInEntry {
  Clear,   // wipes what was typed on the line so far
  Cancel,  // ends the entry by throwing EntryCancelled
  // on an empty line ends the entry as Cancel does, otherwise clears the line: a key-name
  // entry gives the way back without losing a name typed by mistake at one stroke
  CancelWhenEmpty,
};

// Thrown by an entry with EscInEntry::Cancel when the user types Esc.
struct EntryCancelled {};

// Writes the prompt (and "? " when asked), reads a line and returns it as a 16-bit number.
// An empty line gives 0.
int16_t EnterNumber(Console& con, std::string_view prompt, bool question_mark,
                    EscInEntry esc = EscInEntry::Clear);
// As EnterNumber, but returns the text with leading and trailing blanks removed; a comma
// is refused.
std::string EnterText(Console& con, std::string_view prompt, bool question_mark,
                      EscInEntry esc = EscInEntry::Clear);
// Writes the prompt and returns the whole line as typed.
std::string EnterLine(Console& con, std::string_view prompt,
                      EscInEntry esc = EscInEntry::Clear);

// The parse of a number entry: blanks around it are ignored, an empty line is 0, and the rest
// is read as ReadWholeNumber reads a number typed with '+' or '-'.
using NumberParse = WholeNumber;
NumberParse ParseNumberEntry(std::string_view line);

// Longest line an entry takes.
constexpr int kMaxEntryLength = 255;
