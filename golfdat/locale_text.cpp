/*
 * Converts UTF-8 output to the locale's character set on its way through a stream. LocaleOutput
 * puts a LocaleTextBuffer in front of each stream's own buffer; that one gathers bytes into
 * characters with its decoder, and LocaleText turns each into one byte. For a UTF-8 locale the
 * streams are left as they are.
 */
#include "golfdat/locale_text.h"

#include <langinfo.h>

#include <clocale>
#include <system_error>

#include "text/upper_case.h"

std::string LocaleCharset() {
  // Read with the locale set for a moment: golfdat's own work is in the C locale.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  // The earlier name had to be copied, since this call may overwrite the string setlocale
  // returned.
  const bool known = std::setlocale(LC_CTYPE, "") != nullptr;
  const std::string charset = known ? nl_langinfo(CODESET) : "ANSI_X3.4-1968";
  std::setlocale(LC_CTYPE, before.c_str());
  return charset;
}

bool IsUtf8Charset(std::string_view charset) {
  const std::string upper = UpperCase(std::string(charset));
  return upper == "UTF-8" || upper == "UTF8";
}

LocaleText::LocaleText(const std::string& charset) : conversion_(charset, "UTF-8") {}

const std::string& LocaleText::Shown(std::string_view utf8_character) {
  const auto known = shown_.find(utf8_character);
  if (known != shown_.end()) return known->second;
  size_t stopped = 0;
  std::optional<std::string> converted = conversion_.Convert(utf8_character, stopped);
  if (!converted || converted->size() != 1) converted = "?";
  // Failures are remembered as "?" too. The reference stays good when more characters are added,
  // because a map does not move its entries.
  return shown_.emplace(std::string(utf8_character), *converted).first->second;
}

LocaleTextBuffer::LocaleTextBuffer(std::streambuf* target, const std::string& charset)
    : target_(target), text_(charset) {}

LocaleTextBuffer::~LocaleTextBuffer() { EndPending(); }

void LocaleTextBuffer::KeepUtf8() {
  // A character begun before the switch is ended first; its kept bytes would not go out otherwise.
  EndPending();
  keep_utf8_ = true;
}

bool LocaleTextBuffer::Write(std::string_view bytes) {
  return target_->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) ==
         static_cast<std::streamsize>(bytes.size());
}

bool LocaleTextBuffer::EndPending() {
  if (pending_.empty()) return true;
  pending_.clear();
  // Without a fresh decoder the next byte would be taken as part of the dropped character.
  decoder_ = Utf8Decoder();
  return Write("?");
}

bool LocaleTextBuffer::Put(char byte) {
  // ASCII takes the short way only between characters. Inside one it has to reach the decoder,
  // which then finds the character broken off.
  if (keep_utf8_ || (pending_.empty() && static_cast<unsigned char>(byte) < 0x80)) {
    return Write(std::string_view(&byte, 1));
  }
  switch (decoder_.Feed(static_cast<uint8_t>(byte))) {
    case Utf8Step::kMore:
      pending_ += byte;
      return true;
    case Utf8Step::kCharacter: {
      pending_ += byte;
      const bool written = Write(text_.Shown(pending_));
      pending_.clear();
      return written;
    }
    case Utf8Step::kRefused:
      pending_.clear();
      return Write("?");
    case Utf8Step::kBrokenOff:  // the decoder starts afresh with the byte
      pending_.clear();
      // The byte may begin a character of its own, so it is put again, now with nothing pending.
      return Write("?") && Put(byte);
  }
  return false;
}

LocaleTextBuffer::int_type LocaleTextBuffer::overflow(int_type byte) {
  // An eof brings no byte to write, and the answer must be something other than eof to mean
  // success.
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  return Put(traits_type::to_char_type(byte)) ? byte : traits_type::eof();
}

std::streamsize LocaleTextBuffer::xsputn(const char* bytes, std::streamsize count) {
  if (keep_utf8_) return target_->sputn(bytes, count);
  std::streamsize put = 0;
  while (put < count && Put(bytes[put])) ++put;
  return put;
}

int LocaleTextBuffer::sync() { return target_->pubsync(); }

LocaleOutput::LocaleOutput(std::ostream& out, std::ostream& err)
    : LocaleOutput(out, err, LocaleCharset()) {}

LocaleOutput::LocaleOutput(std::ostream& out, std::ostream& err, const std::string& charset)
    : out_{&out, out.rdbuf(), nullptr}, err_{&err, err.rdbuf(), nullptr} {
  // The buffers stay null, which tells the destructor that there is nothing to put back.
  if (IsUtf8Charset(charset)) return;
  for (Wrapped* w : {&out_, &err_}) {
    try {
      w->buffer = std::make_unique<LocaleTextBuffer>(w->own, charset);
    } catch (const std::system_error&) {
      w->buffer = std::make_unique<LocaleTextBuffer>(w->own, "ANSI_X3.4-1968");
    }
    w->stream->rdbuf(w->buffer.get());
  }
}

LocaleOutput::~LocaleOutput() {
  for (Wrapped* w : {&out_, &err_}) {
    if (!w->buffer) continue;
    // The order matters: flush through the converting buffer, give the stream its own one back,
    // then destroy ours. Its destructor may still write a "?" for an unfinished character, hence
    // the last flush of the own buffer.
    w->stream->flush();
    w->stream->rdbuf(w->own);
    w->buffer.reset();
    w->own->pubsync();
  }
}

void KeepUtf8(std::ostream& stream) {
  // The cast gives null for any other kind of buffer, and the stream is left alone.
  if (auto* buffer = dynamic_cast<LocaleTextBuffer*>(stream.rdbuf())) buffer->KeepUtf8();
}
