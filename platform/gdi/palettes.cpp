// Logical palettes: creation, selection, realisation into the system
// palette, entry access and animation.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "gdi/colour_match.h"
#include "gdi/dc_state.h"
#include "gdi/display.h"
#include "gdi/gdi_objects.h"

namespace w16::gdi {
namespace {

// A half-open range: realise hands out indexes 8 to 247, 240 entries in all, and leaves the
// colours of 0 to 7 and 248 to 255 as they are.
constexpr int FirstFree = 8, EndFree = 248;
constexpr UINT MaxPaletteEntries = 1024;

// Compares the colour alone; the entry's flags play no part.
bool sameColour(const RgbEntry& a, const PALETTEENTRY& e) {
  return a.red == e.peRed && a.green == e.peGreen && a.blue == e.peBlue;
}

// Nearest system entry an ordinary colour may share: statics and free
// entries that no palette reserved for animation.
BYTE nearestShareable(const PALETTEENTRY& e) {
  const auto& pal = systemPalette();
  const auto& owners = systemEntryOwners();
  RgbEntry c{e.peRed, e.peGreen, e.peBlue};
  int best = 0;
  // Negative means that nothing has been found yet. Later entries must be strictly nearer, so a
  // tie keeps the lowest index.
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    // An entry without an owner is skipped as well, since takeFree may give it another colour
    // later.
    if (!isStaticIndex(i) && (owners[std::size_t(i)].reserved || !owners[std::size_t(i)].palette)) continue;
    long dr = long(pal[std::size_t(i)].red) - c.red, dg = long(pal[std::size_t(i)].green) - c.green,
         db = long(pal[std::size_t(i)].blue) - c.blue;
    // Squared distance: for a wanted (200,0,0), an entry (192,0,0) scores 64 and (255,0,0) scores
    // 3025, so the first wins.
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return BYTE(best);
}

// Maps every entry to a system index; a foreground palette takes the free
// entries from the first on. Returns how many system entries changed.
UINT realise(PaletteObject& palette, bool foreground) {
  // Without 256 colours no system entries are handed out: each colour is matched to a fixed one,
  // and the 0 returned tells RealizePalette that nothing on the screen changed.
  if (displayColours() != 256) {
    palette.toSystem.resize(palette.entries.size());
    for (std::size_t i = 0; i < palette.entries.size(); ++i) {
      const PALETTEENTRY& e = palette.entries[i];
      palette.toSystem[i] = matchStatic(RgbEntry{e.peRed, e.peGreen, e.peBlue}, displayBits());
    }
    palette.realised = true;
    colourStateChanged();
    return 0;
  }
  auto& sys = systemPaletteEntries();
  auto& owners = systemEntryOwners();
  // A foreground palette takes the entries of every other palette. A background one gives up only
  // its own and then has to fit into what is left.
  if (foreground) {
    for (int i = FirstFree; i < EndFree; ++i) owners[std::size_t(i)] = SystemEntryOwner{};
  } else {
    forgetPaletteOwnership(&palette);
  }
  UINT changed = 0;
  // Moves only forward during one realisation, so takeFree can't hand out a slot twice.
  int next = FirstFree;
  // Returns -1 once the range is used up. An entry that already has the right colour is taken
  // without being counted, so realising an unchanged foreground palette again returns 0.
  auto takeFree = [&](const PALETTEENTRY& e) -> int {
    while (next < EndFree && owners[std::size_t(next)].palette) ++next;
    if (next >= EndFree) return -1;
    int slot = next++;
    RgbEntry c{e.peRed, e.peGreen, e.peBlue};
    if (sys[std::size_t(slot)].red != c.red || sys[std::size_t(slot)].green != c.green ||
        sys[std::size_t(slot)].blue != c.blue) {
      sys[std::size_t(slot)] = c;
      ++changed;
    }
    // The reserved mark keeps other colours from sharing the slot, which AnimatePalette may later
    // change.
    owners[std::size_t(slot)] = SystemEntryOwner{&palette, (e.peFlags & PC_RESERVED) != 0};
    return slot;
  };
  palette.toSystem.assign(palette.entries.size(), 0);
  for (std::size_t i = 0; i < palette.entries.size(); ++i) {
    const PALETTEENTRY& e = palette.entries[i];
    int slot = -1;
    if (e.peFlags & PC_EXPLICIT) {
      // The entry names a system index instead of a colour. Only the low byte counts: red 20 with
      // green 1 gives 276, which is cut to 20.
      slot = (e.peRed | (e.peGreen << 8)) & 0xFF;
    } else if (e.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) {
      // Such an entry asks for a slot of its own, so the search for an equal colour is skipped.
      slot = takeFree(e);
    } else {
      // An ordinary colour shares an exact static or an entry this palette
      // already holds, else takes a free entry.
      for (int s = 0; s < 256 && slot < 0; ++s) {
        bool shareable = isStaticIndex(s) ||
                         (owners[std::size_t(s)].palette == &palette && !owners[std::size_t(s)].reserved);
        if (shareable && sameColour(sys[std::size_t(s)], e)) slot = s;
      }
      if (slot < 0) slot = takeFree(e);
    }
    // The range is full, so the entry settles for a similar colour that is already there.
    if (slot < 0) slot = nearestShareable(e);
    palette.toSystem[i] = BYTE(slot);
  }
  palette.realised = true;
  colourStateChanged();
  return changed;
}

}  // namespace
}  // namespace w16::gdi

using namespace w16::gdi;

// The entries are copied, so the caller may free its structure. The palette has no mapping to
// system indexes until it is realised.
HPALETTE CreatePalette(const LOGPALETTE* logical) {
  if (!logical || logical->palVersion != 0x300 || logical->palNumEntries == 0 ||
      logical->palNumEntries > MaxPaletteEntries)
    return HPALETTE();
  auto palette = std::make_unique<PaletteObject>();
  palette->entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
  return handle_cast<HPALETTE>(addObject(std::move(palette)));
}

// Only records the choice; system entries are assigned when RealizePalette runs, which reads the
// background flag kept here. An invalid DC or palette gives a null handle and changes nothing.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground) {
  DcState* s = dcFromHandle(dc);
  if (!s || !findPalette(palette)) return HPALETTE();
  HPALETTE old = s->palette;
  s->palette = palette;
  s->paletteBackground = forceBackground != FALSE;
  return old;
}

namespace w16::gdi {
namespace {
std::vector<std::function<void(HDC)>>& foregroundListeners() {
  static std::vector<std::function<void(HDC)>> listeners;
  return listeners;
}
}  // namespace

// Listeners run in the order they were added and there is no call to remove one, so whatever a
// listener captures must stay valid.
void onForegroundRealisation(std::function<void(HDC)> listener) {
  foregroundListeners().push_back(std::move(listener));
}
}  // namespace w16::gdi

UINT RealizePalette(HDC dc) {
  DcState* s = dcFromHandle(dc);
  if (!s) return GDI_ERROR_INDEX;
  PaletteObject& palette = dcPalette(*s);
  if (&palette == findPalette(defaultPalette())) return 0;  // the statics need no room
  const bool foreground = !s->paletteBackground;
  UINT changed = realise(palette, foreground);
  // The general notification goes out before the foreground listeners run, and neither happens
  // when no system entry changed.
  if (changed) notifySystemPaletteChanged();
  if (changed && foreground)
    for (auto& listener : foregroundListeners()) listener(dc);
  return changed;
}

BOOL UnrealizeObject(HGDIOBJ object) {
  GdiObject* o = findObject(object);
  if (!o) return FALSE;
  // Brushes are aligned at each use; a palette is mapped afresh next time.
  if (auto* palette = dynamic_cast<PaletteObject*>(o); palette && object != HGDIOBJ(defaultPalette()))
    palette->realised = false;
  colourStateChanged();
  return TRUE;
}

// The new colours reach the system palette only at the next realisation; until then the entries
// keep their old system indexes. The default palette is refused.
UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* palette = findPalette(handle);
  if (!palette || !entries || start >= palette->entries.size() || handle == defaultPalette()) return 0;
  // The start was checked above, so the subtraction can't wrap: 256 entries, a start of 250 and a
  // count of 20 give 6.
  UINT n = std::min<UINT>(count, UINT(palette->entries.size()) - start);
  std::copy(entries, entries + n, palette->entries.begin() + start);
  colourStateChanged();
  return n;
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
  PaletteObject* palette = findPalette(handle);
  if (!palette) return 0;
  // A null buffer asks for the number of entries, whatever the start and count.
  if (!entries) return UINT(palette->entries.size());
  if (start >= palette->entries.size()) return 0;
  UINT n = std::min<UINT>(count, UINT(palette->entries.size()) - start);
  std::copy(palette->entries.begin() + start, palette->entries.begin() + start + n, entries);
  return n;
}

void AnimatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  PaletteObject* palette = findPalette(handle);
  if (!palette || !entries || start >= palette->entries.size()) return;
  UINT n = std::min<UINT>(count, UINT(palette->entries.size()) - start);
  bool changed = false;
  auto& sys = systemPaletteEntries();
  const auto& owners = systemEntryOwners();
  for (UINT k = 0; k < n; ++k) {
    PALETTEENTRY& e = palette->entries[start + k];
    if (!(e.peFlags & PC_RESERVED)) continue;  // only reserved entries animate
    // The flags are left alone, so the entry stays reserved for the next animation step.
    e.peRed = entries[k].peRed;
    e.peGreen = entries[k].peGreen;
    e.peBlue = entries[k].peBlue;
    // The logical colour is already updated here. A palette that isn't realised has no system
    // entry to change, and one with fewer mapped indexes than entries must not be read past its
    // end.
    if (!palette->realised || displayColours() != 256 || start + k >= palette->toSystem.size()) continue;
    BYTE slot = palette->toSystem[start + k];
    // The system entry changes when it is this palette's own, not shared.
    if (isStaticIndex(slot) || owners[slot].palette != palette) continue;
    // Pixels on the screen hold the index, so they take the new colour without being redrawn.
    sys[slot] = RgbEntry{e.peRed, e.peGreen, e.peBlue};
    changed = true;
  }
  colourStateChanged();  // the entries changed even where the screen did not
  // One notification covers the whole run, however many entries changed.
  if (changed) notifySystemPaletteChanged();
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF colour) {
  PaletteObject* palette = findPalette(handle);
  if (!palette) return GDI_ERROR_INDEX;
  return UINT(nearestPaletteEntry(*palette, rgbOf(colour)));
}

// Turns the colour into the index the DC would draw with and that index back into a colour, so the
// answer is what would really appear.
COLORREF GetNearestColor(HDC dc, COLORREF colour) {
  DcState* s = dcFromHandle(dc);
  if (!s) return CLR_INVALID;
  return colourRef(indexColour(colourIndexFor(*s, colour), targetBits(*s)));
}

// Reads the system palette whatever the DC. A null buffer asks for its size, which is the
// display's number of colours.
UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, PALETTEENTRY* entries) {
  const UINT size = UINT(displayColours());
  if (!entries) return size;
  if (start >= size) return 0;
  UINT n = std::min(count, size - start);
  const auto& pal = systemPalette();
  for (UINT k = 0; k < n; ++k) {
    const RgbEntry& c = pal[start + k];
    entries[k] = PALETTEENTRY{c.red, c.green, c.blue, 0};
  }
  return n;
}
