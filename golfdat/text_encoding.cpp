/*
 * Wraps an iconv handle that is opened in the constructor, reused by every Convert and closed in
 * the destructor, and maps encoding names to CsvEncoding.
 */
#include "golfdat/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <system_error>

#include "text/upper_case.h"

namespace {

iconv_t Handle(void* handle) { return static_cast<iconv_t>(handle); }

}  // namespace

CharsetConversion::CharsetConversion(const std::string& to, const std::string& from)
    : handle_(iconv_open(to.c_str(), from.c_str())) {
  // iconv_open reports failure as -1, not null. Throwing here means the destructor doesn't run, so
  // iconv_close never gets that value.
  if (Handle(handle_) == reinterpret_cast<iconv_t>(-1)) {
    throw std::system_error(errno, std::generic_category(),
                            "no conversion from " + from + " to " + to);
  }
}

CharsetConversion::~CharsetConversion() { iconv_close(Handle(handle_)); }

std::optional<std::string> CharsetConversion::Convert(std::string_view text, size_t& stopped) {
  // Clears any shift state that an earlier, failed conversion left in the handle.
  iconv(Handle(handle_), nullptr, nullptr, nullptr, nullptr);  // a fresh start
  std::string out;
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char buffer[4096];
  // The final call with no input ends a conversion that keeps a state.
  for (bool ending = false;;) {
    char* next = buffer;
    size_t out_left = sizeof buffer;
    const size_t done = ending ? iconv(Handle(handle_), nullptr, nullptr, &next, &out_left)
                               : iconv(Handle(handle_), &in, &in_left, &next, &out_left);
    // Appended before the result is looked at, because a call that fails with E2BIG has still
    // filled the buffer. The loop then goes on from where in and in_left stand.
    out.append(buffer, static_cast<size_t>(next - buffer));
    if (done != static_cast<size_t>(-1)) {
      if (ending) return out;
      ending = true;
    } else if (errno != E2BIG) {
      // iconv leaves in at the start of the sequence it refused, also for one cut short at the end
      // of the text.
      stopped = static_cast<size_t>(in - text.data());
      return std::nullopt;
    }
  }
}

std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name) {
  const std::string upper = UpperCase(std::string(name));
  if (upper == "UTF8") return CsvEncoding::kUtf8;
  if (upper == "LATIN1") return CsvEncoding::kLatin1;
  if (upper == "CP1252") return CsvEncoding::kCp1252;
  return std::nullopt;
}
