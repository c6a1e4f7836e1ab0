/*
 * Turns colours into pixel values for a DC's target and pixel values back into colours. A colour
 * reference is first sorted by its top byte: a palette index, a colour to be matched through the
 * DC's palette, or a plain colour for the static ones. On 8-bit targets the palette routes pick a
 * logical entry and then map it to a system index; at other depths they fall back to the static
 * match. PaletteMatcher takes the same route for many colours, with the palette's colours gathered
 * once beforehand.
 */
#include "gdi/colour_match.h"

#include <algorithm>

#include "gdi/display.h"
#include "gdi/gdi_objects.h"

namespace w16::gdi {

// A negative bestDistance means nothing has been compared yet. With no entries the answer is still
// 0, so a caller whose list may be empty must not index with it unchecked.
int nearestEntry(const RgbEntry* entries, int count, RgbEntry c) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    long dr = long(entries[i].red) - c.red, dg = long(entries[i].green) - c.green,
         db = long(entries[i].blue) - c.blue;
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return best;
}

int nearestPaletteEntry(const PaletteObject& palette, RgbEntry c) {
  std::vector<RgbEntry> rgb;
  rgb.reserve(palette.entries.size());
  for (const PALETTEENTRY& e : palette.entries) rgb.push_back(RgbEntry{e.peRed, e.peGreen, e.peBlue});
  return rgb.empty() ? 0 : nearestEntry(rgb.data(), int(rgb.size()), c);
}

RgbEntry rgbOf(COLORREF c) { return RgbEntry{GetRValue(c), GetGValue(c), GetBValue(c)}; }
COLORREF colourRef(RgbEntry c) { return RGB(c.red, c.green, c.blue); }

// The weights add up to 256, so the shift brings the sum back to 0..255 and white stays 255. Pure
// green gives 151 * 255 >> 8 = 150 and becomes 1; pure red gives 76 and becomes 0.
BYTE monoIndex(RgbEntry c) { return (77 * c.red + 151 * c.green + 28 * c.blue) >> 8 >= 128 ? 1 : 0; }

BYTE matchStatic(RgbEntry c, int bitsPixel) {
  if (bitsPixel == 1) return monoIndex(c);
  // Brushes and pens of one colour are matched again and again.
  thread_local RgbEntry lastColour{0, 0, 0};
  // Zero is not a depth, so the first call cannot hit the remembered colour.
  thread_local int lastBits = 0;
  thread_local BYTE lastIndex = 0;
  if (lastBits == bitsPixel && lastColour.red == c.red && lastColour.green == c.green &&
      lastColour.blue == c.blue)
    return lastIndex;
  RgbEntry vga[16];
  for (int i = 0; i < 16; ++i) vga[i] = vgaColour(i);
  int i = nearestEntry(vga, 16, c);
  lastColour = c;
  lastBits = bitsPixel;
  // At 8 bits the static colours sit at both ends of the system palette: 7 stays 7, 8 becomes 248
  // and 15 becomes 255.
  lastIndex = bitsPixel == 8 ? BYTE(i < 8 ? i : 240 + i) : BYTE(i);
  return lastIndex;
}

PaletteObject& dcPalette(const DcState& dc) {
  if (PaletteObject* p = findPalette(dc.palette)) return *p;
  return *findPalette(defaultPalette());
}

BYTE paletteEntryToSystem(const PaletteObject& palette, int entry) {
  if (entry < 0 || std::size_t(entry) >= palette.entries.size()) return 0;
  // The realised map may be shorter than the palette; entries beyond it are matched by colour like
  // those of an unrealised palette.
  if (palette.realised && std::size_t(entry) < palette.toSystem.size())
    return palette.toSystem[std::size_t(entry)];
  const PALETTEENTRY& e = palette.entries[std::size_t(entry)];
  // Only the values the display has.
  return BYTE(nearestEntry(systemPalette().data(), displayColours(), RgbEntry{e.peRed, e.peGreen, e.peBlue}));
}

int targetBits(const DcState& dc) {
  const auto f = dc.surfaceFormat();
  return f ? f->bitsPixel : displayBits();
}

BYTE paletteMatchFor(const DcState& dc, RgbEntry c) {
  int bits = targetBits(dc);
  if (bits != 8) return matchStatic(c, bits);
  const PaletteObject& palette = dcPalette(dc);
  return paletteEntryToSystem(palette, nearestPaletteEntry(palette, c));
}

// Colours are copied here but the palette is kept by pointer, so a matcher must not outlive its
// palette nor be kept across a change of its entries.
PaletteMatcher::PaletteMatcher(const DcState& dc) : bits_(targetBits(dc)), palette_(&dcPalette(dc)) {
  if (bits_ != 8) return;
  for (std::size_t i = 0; i < palette_->entries.size(); ++i) {
    const PALETTEENTRY& e = palette_->entries[i];
    colours_.push_back(RgbEntry{e.peRed, e.peGreen, e.peBlue});
    exact_.emplace_back(std::uint32_t(colourRef(colours_.back())), int(i));
  }
  // Equal colours keep their order, so the first entry of a colour wins.
  std::stable_sort(exact_.begin(), exact_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

BYTE PaletteMatcher::match(RgbEntry c) const {
  if (bits_ != 8) return matchStatic(c, bits_);
  const std::uint32_t key = std::uint32_t(colourRef(c));
  // Lands on the first of equal keys, which is also the entry nearestEntry would stop at with
  // distance 0, so both ways agree.
  auto it = std::lower_bound(exact_.begin(), exact_.end(), key,
                             [](const auto& e, std::uint32_t k) { return e.first < k; });
  int entry = it != exact_.end() && it->first == key ? it->second
              : colours_.empty()                     ? 0
                                                     : nearestEntry(colours_.data(), int(colours_.size()), c);
  return paletteEntryToSystem(*palette_, entry);
}

BYTE colourIndexFor(const DcState& dc, COLORREF colour) {
  int bits = targetBits(dc);
  // For example 0x01000005 asks for palette entry 5, and an index past the end becomes entry 0.
  BYTE kind = BYTE(colour >> 24);
  if (kind == 1) {
    const PaletteObject& palette = dcPalette(dc);
    int entry = int(colour & 0xFFFF);
    if (std::size_t(entry) >= palette.entries.size()) entry = 0;
    if (bits == 8) return paletteEntryToSystem(palette, entry);
    const PALETTEENTRY& e = palette.entries[std::size_t(entry)];
    return matchStatic(RgbEntry{e.peRed, e.peGreen, e.peBlue}, bits);
  }
  if (kind == 2) return paletteMatchFor(dc, rgbOf(colour));
  return matchStatic(rgbOf(colour), bits);
}

// At 1 and 4 bits the higher bits of the index are ignored.
RgbEntry indexColour(BYTE index, int bitsPixel) {
  if (bitsPixel == 1) return index & 1 ? RgbEntry{255, 255, 255} : RgbEntry{0, 0, 0};
  if (bitsPixel == 4) return vgaColour(index & 15);
  return systemPalette()[index];
}

BYTE colourIndex(HDC dc, COLORREF colour) {
  DcState* state = dcFromHandle(dc);
  return state ? colourIndexFor(*state, colour) : 0;
}

}  // namespace w16::gdi
