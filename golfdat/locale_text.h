#pragma once
// golfdat's text output for the terminal's locale, as golf shows its letters: a character
// the locale's character set has is shown as itself, any other as "?". Each character stays
// one character, so the columns of the pages stay where they are. UTF-8 locales get the
// text as it is; CSV and HTML output is UTF-8 whatever the locale (KeepUtf8).
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "golfdat/text_encoding.h"
#include "text/utf8.h"

// The character set of the process's locale (LC_ALL, LC_CTYPE, LANG), as iconv names it;
// "ANSI_X3.4-1968" (ASCII) for the C locale.
std::string LocaleCharset();
// Whether the character set is UTF-8, which needs no conversion.
bool IsUtf8Charset(std::string_view charset);

// UTF-8 characters in another character set.
class LocaleText {
 public:
  // Throws std::system_error for a character set iconv does not know.
  explicit LocaleText(const std::string& charset);
  // The character (its UTF-8 bytes) in the character set: itself where the set has it in
  // one byte, "?" otherwise (a character of more bytes may take two columns).
  const std::string& Shown(std::string_view utf8_character);

 private:
  CharsetConversion conversion_;
  std::map<std::string, std::string, std::less<>> shown_;  // characters met so far
};

// A stream buffer that writes what it is given to `target` in the character set, character
// by character as LocaleText converts them; a character split across writes is put
// together first, and bytes that are no UTF-8 go out as "?". After KeepUtf8 it passes the
// bytes on as they are.
class LocaleTextBuffer : public std::streambuf {
 public:
  LocaleTextBuffer(std::streambuf* target, const std::string& charset);
  ~LocaleTextBuffer() override;
  // From now on the bytes go out unchanged (a CSV or HTML product).
  void KeepUtf8();

 protected:
  // One byte, or a run of them, on its way to the target; eof when the target fails.
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  // Flushes the target (an unfinished character waits for its last bytes).
  int sync() override;

 private:
  bool Put(char byte);  // false when the target takes no more
  bool Write(std::string_view bytes);
  bool EndPending();  // a sequence left unfinished goes out as "?"

  std::streambuf* target_;
  LocaleText text_;
  Utf8Decoder decoder_;
  std::string pending_;  // the bytes of the character being put together
  bool keep_utf8_ = false;
};

// For the life of the object, standard output and standard error (out and err) speak the
// locale's character set when it is not UTF-8 (ASCII when iconv does not know the set); the
// streams get their own buffers back at the end, flushed.
class LocaleOutput {
 public:
  LocaleOutput(std::ostream& out, std::ostream& err);
  // The same for a character set named (tests).
  LocaleOutput(std::ostream& out, std::ostream& err, const std::string& charset);
  ~LocaleOutput();
  LocaleOutput(const LocaleOutput&) = delete;
  LocaleOutput& operator=(const LocaleOutput&) = delete;

 private:
  struct Wrapped {
    std::ostream* stream;
    std::streambuf* own;
    std::unique_ptr<LocaleTextBuffer> buffer;
  };
  Wrapped out_, err_;
};

// Makes the rest of what goes to the stream UTF-8 as it is, where a LocaleOutput converts
// it: for the commands whose product is a file format (CSV, HTML). No effect elsewhere.
void KeepUtf8(std::ostream& stream);
