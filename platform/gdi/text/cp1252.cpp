/*
 * Converts between code page 1252 and Unicode through one 32-entry table for 0x80..0x9F, with the
 * other bytes standing for themselves. The same table is indexed in one direction and searched in
 * the other, so the two stay in step.
 */
#include "gdi/text/cp1252.h"

namespace w16::gdi::text {
namespace {

// 0x80..0x9F; everything else equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char toCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return char(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return char(0x80 + i);
  return '?';
}

}  // namespace

char32_t cp1252ToUnicode(BYTE c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  for (char byte : text) {
    const char32_t cp = cp1252ToUnicode(BYTE(byte));
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else {
      // Three bytes are enough: the largest code point in the table is 0x2122.
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const BYTE lead = BYTE(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Keeps the payload bits of the lead byte: for length 3 the mask is 0x3F >> 2 = 0x0F, so 0xE2
    // gives 2.
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    bool valid = i + std::size_t(length) <= text.size() && (length > 1 || lead < 0x80);
    for (int k = 1; valid && k < length; ++k) {
      const BYTE next = BYTE(text[i + std::size_t(k)]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out += valid ? toCp1252(cp) : '?';
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // found.
    i += valid ? std::size_t(length) : 1;
  }
  return out;
}

}  // namespace w16::gdi::text
