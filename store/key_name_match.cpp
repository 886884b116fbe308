/*
 * Trims the trailing blanks first, so only the name itself is upper-cased.
 */
#include "store/key_name_match.h"

#include "text/trim.h"
#include "text/upper_case.h"

std::string ComparableKeyName(std::string_view stored) {
  return UpperCase(TrimTrailingBlanks(stored));
}
