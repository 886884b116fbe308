/*
 * Trims the CP437 bytes first, then converts what is left.
 */
#include "golfdat/field_text.h"

#include "text/cp437.h"
#include "text/trim.h"

std::string FieldText(std::string_view cp437_field) {
  return Cp437ToUtf8(TrimTrailingBlanks(cp437_field));
}
