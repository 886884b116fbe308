#pragma once
// Texts in the plain form that searches compare: upper-case ASCII, accents dropped.
#include <string>
#include <string_view>

// A code page 437 text folded: letters a to z in capitals, accented Latin letters as their
// plain capital (ü and Ü to U, é to E, ñ to N), ß to SS, æ to AE; digits, other ASCII and
// blanks as they are; any other character (a Greek letter, a line-drawing glyph) to '?'.
std::string FoldCp437(std::string_view cp437);
// A UTF-8 text (as typed) folded the same way; beyond code page 437 it also knows the
// letters of Latin-1 and Latin Extended-A (ø to O, ł to L, š to S, œ to OE). A byte that
// is not UTF-8 becomes '?'.
std::string FoldUtf8(std::string_view utf8);
