// The virtual display: the screen surface, its colour count and the system
// palette, with the listeners of whoever shows them.
#include "gdi/display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gdi/dc_state.h"
#include "gdi/gdi_objects.h"

namespace w16::gdi {
namespace {

// The order matters: buildSystemPalette and staticIndex both split this table at 8, putting the
// first half at the bottom of a 256-entry palette and the second half at its top.
constexpr RgbEntry Vga[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

struct Display {
  Surface surface;
  int colours = 256;
  std::array<RgbEntry, 256> palette{};
  std::array<SystemEntryOwner, 256> owners{};
  std::vector<std::function<void(const RECT&)>> screenListeners;
  std::vector<std::function<void()>> paletteListeners;
  // Set by makeDisplay. While it is false, ensureDisplay builds the display from the environment,
  // so a resetDisplay that comes first means the environment is not read.
  bool made = false;
};

Display& display() {
  static Display d;
  return d;
}

// Clears the owners along with the colours, so no logical palette keeps a claim on an entry that
// has been rebuilt.
void buildSystemPalette(Display& d) {
  d.palette.fill(RgbEntry{0, 0, 0});
  d.owners.fill(SystemEntryOwner{});
  if (d.colours == 256) {
    for (int i = 0; i < 8; ++i) d.palette[std::size_t(i)] = Vga[i];
    // Entry 8 lands at 248 and entry 15 at 255, the same offset staticIndex adds.
    for (int i = 8; i < 16; ++i) d.palette[std::size_t(240 + i)] = Vga[i];
  } else if (d.colours == 16) {
    for (int i = 0; i < 16; ++i) d.palette[std::size_t(i)] = Vga[i];
  } else {
    // Entry 0 is already black from the fill above.
    d.palette[1] = RgbEntry{255, 255, 255};
  }
}

// Replaces the surface, palette and owners but leaves the listeners subscribed. A count other than
// 2 or 16 becomes 256, and the colour count must be set before buildSystemPalette reads it.
void makeDisplay(Display& d, int width, int height, int colours) {
  d.colours = colours == 2 || colours == 16 ? colours : 256;
  d.surface = makeSurface(std::max(width, 1), std::max(height, 1),
                          d.colours == 256  ? 8
                          : d.colours == 16 ? 4
                                            : 1);
  buildSystemPalette(d);
  d.made = true;
}

Display& ensureDisplay() {
  Display& d = display();
  if (!d.made) {
    DisplaySettings s = readDisplaySettings(std::getenv("VELUMO_SCREEN"), std::getenv("VELUMO_COLOURS"));
    if (!s.complaints.empty()) std::fputs(s.complaints.c_str(), stderr);
    makeDisplay(d, s.width, s.height, s.colours);
  }
  return d;
}

}  // namespace

DisplaySettings readDisplaySettings(const char* screen, const char* colours) {
  DisplaySettings s;
  if (screen) {
    char* end = nullptr;
    long w = std::strtol(screen, &end, 10);
    long h = 0;
    // "800x600" stops the first strtol at the x with w = 800; text without leading digits leaves
    // end at screen and is refused.
    bool ok = end != screen && (*end == 'x' || *end == 'X');
    if (ok) {
      const char* heightText = end + 1;
      h = std::strtol(heightText, &end, 10);
      // Requiring the end of the string refuses "800x600x8". A number too big for long comes back
      // clamped to the limit of long, so the range test refuses it too.
      ok = end != heightText && *end == '\0' && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
    }
    if (ok) {
      s.width = int(w);
      s.height = int(h);
    } else {
      s.complaints += "velumo: VELUMO_SCREEN=" + std::string(screen) +
                      " is not a screen size the suite can use (WIDTHxHEIGHT, each 64 to 8192); "
                      "using 1024x768\n";
    }
  }
  if (colours) {
    const std::string c = colours;
    // Only these exact spellings reach stoi, so it cannot throw; "016" is refused.
    if (c == "2" || c == "16" || c == "256")
      s.colours = std::stoi(c);
    else
      s.complaints += "velumo: VELUMO_COLOURS=" + c +
                      " is not a colour count the suite can show (2, 16 or 256); using 256\n";
  }
  return s;
}

RgbEntry vgaColour(int i) { return Vga[i & 15]; }

BYTE staticIndex(int vga) {
  vga &= 15;
  switch (displayColours()) {
    case 256:
      return BYTE(vga < 8 ? vga : 240 + vga);
    case 16:
      return BYTE(vga);
    default: {
      RgbEntry c = Vga[vga];
      // On two colours the sum of the channels decides: dark grey gives 3 * 128 = 384 and becomes
      // white, while pure red gives 255 and becomes black.
      return BYTE(int(c.red) + c.green + c.blue >= 384 ? 1 : 0);
    }
  }
}

bool isStaticIndex(int systemIndex) { return systemIndex < 8 || systemIndex >= 248; }

int displayBits() { return screen().bitsPixel; }

Surface& screen() { return ensureDisplay().surface; }
int displayColours() { return ensureDisplay().colours; }
const std::array<RgbEntry, 256>& systemPalette() { return ensureDisplay().palette; }
std::array<RgbEntry, 256>& systemPaletteEntries() { return ensureDisplay().palette; }
std::array<SystemEntryOwner, 256>& systemEntryOwners() { return ensureDisplay().owners; }

// Frees the entries the palette held but keeps their colours on show. Owners are compared by
// address, so this has to run before that address can belong to another palette.
void forgetPaletteOwnership(const PaletteObject* palette) {
  if (!palette) return;
  for (SystemEntryOwner& o : systemEntryOwners())
    if (o.palette == palette) o = SystemEntryOwner{};
}

void onScreenChanged(std::function<void(const RECT&)> listener) {
  ensureDisplay().screenListeners.push_back(std::move(listener));
}
void onSystemPaletteChanged(std::function<void()> listener) {
  ensureDisplay().paletteListeners.push_back(std::move(listener));
}

void markScreenDirty(const RECT& deviceRect) {
  // A listener must not subscribe another one from inside this call: growing the vector would
  // invalidate the loop.
  for (auto& listener : ensureDisplay().screenListeners) listener(deviceRect);
}

namespace {
std::uint64_t generation = 1;
}  // namespace

std::uint64_t colourGeneration() { return generation; }
void colourStateChanged() { ++generation; }

void notifySystemPaletteChanged() {
  // Raised before the listeners run, so one that matches colours does not reuse a matching cached
  // under the old generation.
  colourStateChanged();
  for (auto& listener : ensureDisplay().paletteListeners) listener();
}

void refreshDefaultPaletteMapping(PaletteObject& palette) {
  palette.toSystem.resize(palette.entries.size());
  // staticIndex wraps at 16, so entry 16 maps like entry 0.
  for (std::size_t i = 0; i < palette.entries.size(); ++i) palette.toSystem[i] = staticIndex(int(i));
}

HPALETTE defaultPalette() { return handle_cast<HPALETTE>(stockObject(DEFAULT_PALETTE)); }

void resetDisplay(int width, int height, int colours) {
  Display& d = display();
  // Must come first: the mapping below goes through staticIndex, which depends on the new colour
  // count.
  makeDisplay(d, width, height, colours);
  colourStateChanged();
  if (PaletteObject* p = findPalette(defaultPalette())) refreshDefaultPaletteMapping(*p);
  for (DcState* dc : allDcs()) dc->clipChanged();
  // Last, so that listeners find the surface, default mapping and DC clips already renewed.
  notifySystemPaletteChanged();
}

}  // namespace w16::gdi
