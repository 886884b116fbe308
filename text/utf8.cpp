/*
 * Turns bytes into code points and code points back into bytes. A lead byte sets value_, due_ and
 * lowest_, each continuation byte shifts six more bits into value_, and the range is judged once
 * due_ reaches 0. Utf8CharacterAt runs a fresh decoder from one position and turns its steps into
 * a length.
 */
#include "text/utf8.h"

Utf8Step Utf8Decoder::Feed(uint8_t byte) {
  if (due_ > 0) {
    // Clearing due_ lets the same byte, fed again, be read as the start of a sequence.
    if ((byte & 0xC0) != 0x80) {
      due_ = 0;
      return Utf8Step::kBrokenOff;
    }
    value_ = (value_ << 6) | (byte & 0x3F);
    if (--due_ > 0) return Utf8Step::kMore;
    // E0 80 80 has the right shape but gives 0, below the lowest_ of 0x800, and is refused.
    const bool valid = value_ >= lowest_ && value_ <= 0x10FFFF &&
                       !(value_ >= 0xD800 && value_ <= 0xDFFF);
    return valid ? Utf8Step::kCharacter : Utf8Step::kRefused;
  }
  if (byte < 0x80) {
    value_ = byte;
    return Utf8Step::kCharacter;
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    value_ = byte & 0x1F, due_ = 1, lowest_ = 0x80;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    value_ = byte & 0x0F, due_ = 2, lowest_ = 0x800;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    value_ = byte & 0x07, due_ = 3, lowest_ = 0x10000;
  } else {
    return Utf8Step::kRefused;  // a continuation byte alone, C0, C1 or F5 to FF
  }
  return Utf8Step::kMore;
}

Utf8Character Utf8CharacterAt(std::string_view text, size_t at) {
  Utf8Decoder decoder;
  for (size_t i = at; i < text.size(); ++i) {
    switch (decoder.Feed(static_cast<uint8_t>(text[i]))) {
      case Utf8Step::kMore:
        break;
      case Utf8Step::kCharacter:
        return {true, decoder.Character(), i - at + 1};
      case Utf8Step::kRefused:
        return {false, 0, i - at + 1};
      case Utf8Step::kBrokenOff:
        // The byte at i is left out of the size: C3 41 gives size 1, and 41 is read next. A break
        // needs an open sequence, so the size is never 0.
        return {false, 0, i - at};
    }
  }
  return {false, 0, text.size() - at};
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // U+00E9 gives C3 A9: the bits above the low six go in the lead byte.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}
