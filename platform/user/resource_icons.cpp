// Icons and cursors from resources: .ico and .cur files, each image a
// BITMAPINFOHEADER (twice the height), colour table, XOR bits and AND mask.
#include <cctype>
#include <cstring>
#include <map>
#include <span>

#include "gdi/colour_match.h"
#include "gdi/icon_data.h"
#include "kernel/resources.h"
#include "user/cursors.h"

namespace w16::user {
namespace {

// Reads a little-endian number, highest byte first: 20 01 gives 0x120, or 288. The caller makes
// sure the bytes exist.
std::uint32_t le(std::span<const BYTE> d, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + std::size_t(i)];
  return v;
}

// The same picture twice: masks and pixels in the screen's format for GDI, and RGBA, which only
// cursors hand on.
struct Decoded {
  gdi::IconData data;
  CursorImage image;
};

// The best image of the directory for a 32 x 32 slot; none when the file lies.
std::optional<Decoded> decode(std::span<const BYTE> file, bool cursor) {
  // The second word tells the kind, 1 for icons and 2 for cursors, so one cannot be loaded as the
  // other.
  if (file.size() < 6 || le(file, 0, 2) != 0 || le(file, 2, 2) != (cursor ? 2u : 1u)) return std::nullopt;
  std::size_t count = le(file, 4, 2);
  if (count == 0 || file.size() < 6 + count * 16) return std::nullopt;
  std::size_t best = 0;
  int bestScore = -1;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t e = 6 + i * 16;
    // The directory has one byte for the width, and 0 stands for 256.
    int w = file[e] ? file[e] : 256;
    int score = (w == 32 ? 1000 : 0) - std::abs(w - 32);
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  std::size_t entry = 6 + best * 16;
  std::size_t size = le(file, entry + 8, 4), offset = le(file, entry + 12, 4);
  // The size is compared with what is left after the offset, so that no sum can overflow.
  if (offset > file.size() || size > file.size() - offset || size < 40) return std::nullopt;
  auto img = file.subspan(offset, size);
  if (le(img, 0, 4) != 40) return std::nullopt;  // PNG images and old headers are not taken
  // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
  // high.
  int width = int(std::int32_t(le(img, 4, 4))), height = int(std::int32_t(le(img, 8, 4))) / 2;
  int bits = int(le(img, 14, 2));
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  // A count of 0 means a full table, such as 16 entries at 4 bits. Deeper images use no table.
  std::size_t colours = bits <= 8 ? (le(img, 32, 4) ? le(img, 32, 4) : (1u << bits)) : 0;
  if (colours > 256) return std::nullopt;
  // Rows are padded to four bytes: 32 pixels take 16 bytes at 4 bits, and 4 bytes in the mask.
  std::size_t xorStride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
  std::size_t andStride = (std::size_t(width) + 31) / 32 * 4;
  std::size_t xorAt = 40 + colours * 4, andAt = xorAt + xorStride * std::size_t(height);
  // For 32 x 32 at 4 bits the colours start at 104, the mask at 616, and the end is 744. The pixel
  // loop relies on this test and does not check its reads again.
  if (andAt + andStride * std::size_t(height) > img.size()) return std::nullopt;

  Decoded out;
  const gdi::Surface& screen = gdi::screen();
  auto& d = out.data;
  d.cursor = cursor;
  d.andMask = gdi::Surface{width, height, 1, gdi::PixelStore(std::size_t(width * height), 0)};
  d.xorImage = gdi::Surface{width, height, screen.bitsPixel, gdi::PixelStore(std::size_t(width * height), 0)};
  // Only cursor files keep a hot spot in these two words; icon files use them for other things.
  if (cursor) d.hotSpot = POINT{int(le(file, entry + 4, 2)), int(le(file, entry + 6, 2))};
  out.image.width = width;
  out.image.height = height;
  out.image.hotSpot = d.hotSpot;
  out.image.rgba.assign(std::size_t(width * height), 0);
  for (int y = 0; y < height; ++y) {
    // The top row of the picture, y = 0, is the last one stored.
    std::size_t row = std::size_t(height - 1 - y);  // bottom-up
    const BYTE* x0 = img.data() + xorAt + row * xorStride;
    const BYTE* a0 = img.data() + andAt + row * andStride;
    for (int x = 0; x < width; ++x) {
      gdi::RgbEntry c{};
      if (bits <= 8) {
        std::size_t bit = std::size_t(x) * std::size_t(bits);
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8 and takes
        // the upper half of byte 1, and x = 3 takes the lower half.
        int index = (x0[bit / 8] >> (8 - bits - int(bit % 8))) & ((1 << bits) - 1);
        // An index beyond the table stays black.
        if (std::size_t(index) < colours) {
          const BYTE* q = img.data() + 40 + std::size_t(index) * 4;
          // File colours are stored blue, green, red.
          c = gdi::RgbEntry{q[2], q[1], q[0]};
        }
      } else {
        // The fourth byte of a 32-bit pixel is not used; transparency comes from the mask alone.
        const BYTE* p = x0 + std::size_t(x) * std::size_t(bits / 8);
        c = gdi::RgbEntry{p[2], p[1], p[0]};
      }
      bool keep = (a0[x / 8] >> (7 - x % 8)) & 1;
      std::size_t at = std::size_t(y * width + x);
      d.andMask.pixels[at] = keep ? 1 : 0;
      d.xorImage.pixels[at] = gdi::matchStatic(c, screen.bitsPixel);
      // A clear mask bit gives an opaque pixel. A set one with black leaves the screen alone, so
      // the RGBA stays 0; with any other colour it would invert the screen, which RGBA cannot
      // express.
      bool black = c.red == 0 && c.green == 0 && c.blue == 0;
      if (!keep)
        out.image.rgba[at] =
            0xFF000000u | (std::uint32_t(c.blue) << 16) | (std::uint32_t(c.green) << 8) | c.red;
      else if (!black)
        out.image.rgba[at] = 0xFF000000u;  // inverted: shown black
    }
  }
  return out;
}

// Resource names do not depend on case.
std::string nameOf(LPCSTR name) {
  auto n = reinterpret_cast<std::uintptr_t>(name);
  if (n < 0x10000) return "#" + std::to_string(n);
  std::string s(name);
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Loading a resource again gives the same handle, as classic.
std::map<std::string, WORD>& loaded() {
  static std::map<std::string, WORD> handles;
  return handles;
}

HCURSOR loadResourceCursor(HINSTANCE, LPCSTR name) {
  std::string n = nameOf(name);
  // The prefix keeps a cursor and an icon of the same name apart in the shared map.
  if (auto it = loaded().find("CUR:" + n); it != loaded().end()) return HCURSOR(it->second);
  auto decoded = decode(findResource("CURSOR", n), true);
  if (!decoded) return HCURSOR();
  HCURSOR cursor = gdi::addCursor(std::move(decoded->data));
  if (cursor) noteCursor(cursor, std::move(decoded->image), n);
  // Only successes are remembered, so a failed load is tried again next time.
  if (cursor) loaded()["CUR:" + n] = cursor.value;
  return cursor;
}

// Works as loadResourceCursor does, but the RGBA copy is dropped.
HICON loadResourceIcon(HINSTANCE, LPCSTR name) {
  std::string n = nameOf(name);
  if (auto it = loaded().find("ICO:" + n); it != loaded().end()) return HICON(it->second);
  auto decoded = decode(findResource("ICON", n), false);
  if (!decoded) return HICON();
  HICON icon = gdi::addIcon(std::move(decoded->data));
  if (icon) noteIcon(icon, n);
  if (icon) loaded()["ICO:" + n] = icon.value;
  return icon;
}

}  // namespace w16::user
