#pragma once
// A record's text as golfdat shows and exports it.
#include <string>
#include <string_view>

// A record's text field as the user reads it: without its trailing blanks, as UTF-8.
std::string FieldText(std::string_view cp437_field);
