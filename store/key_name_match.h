#pragma once
// When a typed key name names a stored golfer, for golf's lookups and for golfdat alike.
#include <string>
#include <string_view>

// A stored key name in the form that a typed key name, upper-cased as every typed key name
// is, is compared with: without its trailing blanks and upper-cased. Files of older versions
// hold the accented letters of key names in lower case ("MüLLER"); compared in this form,
// such a golfer is found, and refused as a duplicate, by either spelling. A lookup tries the
// exact key first, for a file that holds both spellings.
std::string ComparableKeyName(std::string_view stored);
