// A sequence played by the player's own engine on the headless backend, in
// this process, tick by tick on the virtual clock: what the export tools
// record. One show per process (the engine's state is module-wide).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The window's client area as indices into the display's palette.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // top-down rows of width bytes
  std::array<Rgb, 256> palette{};
  int paletteSize = 0;
  Rgb at(int x, int y) const { return palette[pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]]; }
};

// Opens the sequence at a host path, found in its own folder as the player
// finds it. Empty on success, else the player's message for the failure.
// Call once, before anything else of the platform runs.
std::string openShow(const std::string& hostPath);
// Runs the show for that long on the virtual clock.
void advanceShow(unsigned milliseconds);
// Whether the animation window still exists (a sequence can close itself).
bool showRunning();
// The frame shown last (to count frame cycles).
int shownFrame();
// The client area as it is now; false when there is no window.
bool captureShow(Picture& out);
// The frame store as loaded: frame i's pixels as RGB, top-down.
int storedFrameCount();
int storedFrameWidth();
int storedFrameHeight();
std::vector<Rgb> storedFramePixels(int index);
Rgb storedTransparentColour();
std::string storedFrameName(int index);
int storedFrameOffsetX(int index);
int storedFrameOffsetY(int index);
