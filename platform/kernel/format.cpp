// The formatter behind wsprintf.
#include <w16/kernel.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {
struct Spec {
  bool left = false, zero = false, alternate = false, isLong = false;
  int width = 0;
  // -1 means no precision was given, which differs from 0: "%.s" prints no text, "%s" all of it.
  int precision = -1;
  char type = 0;
};

// A bounded output: never writes past the buffer, always terminated.
class Output {
 public:
  Output(char* buffer, std::size_t size) : buffer_(buffer), size_(size) {}
  void put(char c) {
    // One byte is kept back for the terminator; further characters are dropped and not counted.
    // Size 4 and "hello" give "hel" and a result of 3.
    if (used_ + 1 < size_) buffer_[used_++] = c;
  }
  void put(std::string_view s) {
    for (char c : s) put(c);
  }
  int finish() {
    if (size_ > 0) buffer_[used_] = '\0';
    return int(used_);
  }

 private:
  char* buffer_;
  std::size_t size_;
  std::size_t used_ = 0;
};

const char* parseSpec(const char* f, Spec& s) {
  for (;; ++f) {
    if (*f == '-')
      s.left = true;
    else if (*f == '0')
      s.zero = true;
    else if (*f == '#')
      s.alternate = true;
    else
      break;
  }
  // Width and precision stop at 1024, so a long run of digits cannot overflow the int or ask for
  // huge padding.
  for (; *f >= '0' && *f <= '9'; ++f) s.width = std::min(s.width * 10 + (*f - '0'), 1024);
  if (*f == '.') {
    s.precision = 0;
    for (++f; *f >= '0' && *f <= '9'; ++f) s.precision = std::min(s.precision * 10 + (*f - '0'), 1024);
  }
  if (*f == 'l' || *f == 'L') {
    s.isLong = true;
    ++f;
  }
  s.type = *f;
  // At the end of the string f stays on the terminator, so the caller's loop ends there instead of
  // running past it.
  return *f ? f + 1 : f;
}

std::string digitsOf(unsigned long long v, unsigned base, bool upper) {
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  // Runs at least once, so 0 gives "0" and not an empty text.
  do {
    out.insert(out.begin(), set[v % base]);
    v /= base;
  } while (v);
  return out;
}

// The number as the classic 16-bit (or, with 'l', 32-bit) machine saw it.
std::string formatNumber(const Spec& s, long long value) {
  bool isSigned = s.type == 'd' || s.type == 'i';
  // Cutting to 16 or 32 bits comes first: 40000 prints as -25536 with %d and as 40000 with %u or
  // %ld.
  long long v = isSigned ? (s.isLong ? (long long)std::int32_t(value) : (long long)std::int16_t(value))
                         : (s.isLong ? (long long)std::uint32_t(value) : (long long)std::uint16_t(value));
  bool negative = v < 0;
  unsigned long long magnitude = negative ? 0ull - (unsigned long long)v : (unsigned long long)v;
  std::string digits = digitsOf(magnitude, s.type == 'x' || s.type == 'X' ? 16 : 10, s.type == 'X');
  if (s.precision >= 0 && digits.size() < std::size_t(s.precision))
    digits.insert(0, s.precision - digits.size(), '0');
  std::string prefix = negative ? "-" : "";
  // As in C, zero gets no 0x even with '#'.
  if (s.alternate && (s.type == 'x' || s.type == 'X') && magnitude) prefix += s.type == 'x' ? "0x" : "0X";
  // Zeros go between prefix and digits: "%05d" with -42 gives "-0042". A precision or '-' switches
  // this off, and wvsprintf() fills the width with spaces.
  if (s.zero && !s.left && s.precision < 0 && prefix.size() + digits.size() < std::size_t(s.width))
    digits.insert(0, s.width - prefix.size() - digits.size(), '0');
  return prefix + digits;
}

// The text of one conversion, or nothing when its argument is missing or
// of another kind.
std::optional<std::string> convert(const Spec& s, const w16::FormatArg* arg) {
  using Kind = w16::FormatArg::Kind;
  if (!arg) return std::nullopt;
  switch (s.type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
      if (arg->kind == Kind::Text) return std::nullopt;
      return formatNumber(s, arg->number);
    case 'c':
      if (arg->kind == Kind::Text) return std::nullopt;
      return std::string(1, char(arg->number));
    case 's': {
      if (arg->kind != Kind::Text || arg->nullText) return std::nullopt;
      std::string_view t = arg->text;
      if (s.precision >= 0 && t.size() > std::size_t(s.precision)) t = t.substr(0, s.precision);
      return std::string(t);
    }
    default:
      return std::nullopt;
  }
}
}  // namespace

int wvsprintf(LPSTR buffer, std::size_t bufferSize, LPCSTR format, std::span<const w16::FormatArg> args) {
  if (!buffer || bufferSize == 0) return 0;
  Output out(buffer, bufferSize);
  if (!format) return out.finish();
  std::size_t next = 0;
  for (const char* f = format; *f;) {
    if (*f != '%') {
      out.put(*f++);
      continue;
    }
    Spec s;
    f = parseSpec(f + 1, s);
    if (s.type == '%') {
      out.put('%');
      continue;
    }
    // An unknown type uses up no argument; a lone '%' at the end prints nothing.
    if (std::string_view("diuxXcs").find(s.type) == std::string_view::npos || s.type == 0) {
      if (s.type) out.put(s.type);  // not a conversion: the character itself, as classic
      continue;
    }
    // The argument is used up even when convert() refuses it, so the later ones keep their places.
    // A refused conversion prints nothing, not even its padding.
    const w16::FormatArg* arg = next < args.size() ? &args[next++] : nullptr;
    auto text = convert(s, arg);
    if (!text) continue;
    std::size_t pad = text->size() < std::size_t(s.width) ? s.width - text->size() : 0;
    if (!s.left) out.put(std::string(pad, ' '));
    out.put(*text);
    if (s.left) out.put(std::string(pad, ' '));
  }
  return out.finish();
}
