/*
 * Converts text between cp1252 bytes and UTF-8 through Unicode code points, and makes upper case
 * on the bytes. Both conversions give up at the first character they cannot carry over, so a
 * caller gets whole text or nothing.
 */
#include "kernel/cp1252.h"

#include <w16/kernel.h>

#include <array>
#include <cstdint>

namespace w16 {
namespace {
// Code points of 0x80..0x9F; 0 marks a byte without a character.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<unsigned char> byteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < HighControls.size(); ++i)
    if (HighControls[i] == cp && cp != 0) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    // 0xE9 becomes 0xC3 0xA9: the upper bits give 0xC0 | 3, the lower six 0x80 | 0x29.
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    // Three bytes suffice because the input comes from codePointOf, whose largest value is 0x2122.
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Fails on a malformed sequence.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // A stray continuation byte has extra = -1 and is refused before the length test; i already
  // stands past the lead byte.
  if (extra < 0 || lead >= 0xF8 || i + extra > text.size()) return std::nullopt;
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    auto c = static_cast<unsigned char>(text[i++]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  return cp;
}
}  // namespace

char32_t codePointOf(unsigned char b) { return b >= 0x80 && b < 0xA0 ? HighControls[b - 0x80] : b; }

std::optional<std::string> cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    char32_t cp = codePointOf(static_cast<unsigned char>(c));
    // A zero byte is a character of its own, so only a non-zero byte with code point 0 is
    // undefined.
    if (cp == 0 && c != 0) return std::nullopt;
    appendUtf8(out, cp);
  }
  return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto cp = decodeUtf8(text, i);
    if (!cp) return std::nullopt;
    auto b = byteOf(*cp);
    if (!b) return std::nullopt;
    out += char(*b);
  }
  return out;
}

char ansiUpper(char c) {
  auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return char(b - 0x20);
  // Lower and upper accented letters lie 0x20 apart. 0xF7 is the division sign and would turn into
  // the multiplication sign; 0xFF has its capital at 0x9F, below.
  if (b >= 0xE0 && b != 0xF7 && b != 0xFF) return char(b - 0x20);
  switch (b) {
    case 0x9A:
      return char(0x8A);
    case 0x9C:
      return char(0x8C);
    case 0x9E:
      return char(0x8E);
    case 0xFF:
      return char(0x9F);
    default:
      return c;
  }
}

std::string ansiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ansiUpper(c);
  return out;
}

}  // namespace w16

LPSTR AnsiUpper(LPSTR text) {
  // Each byte maps to one byte, so the text keeps its length and can change in place.
  if (text)
    for (char* c = text; *c; ++c) *c = w16::ansiUpper(*c);
  return text;
}
