/*
 * Plays one sequence on the player's engine and returns what it draws as data. openShow resets the
 * platform, loads the sequence and creates the window, so it must succeed before the other
 * functions are used. After that advanceShow moves the virtual clock, and captureShow copies the
 * window's client area into palette indices. The stored-frame functions bypass the window and read
 * the engine's frame bitmaps and records. The engine's globals, the last message and the capture
 * surface are shared by the whole process.
 */
#include "export/headless_show.h"

#include <w16/automation.h>
#include <w16/w16.h>

#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "engine/engine.h"
#include "player/player.h"
#include "player/saver.h"
#include "seqfile/seqfile.h"

namespace {
const HINSTANCE Instance = HINSTANCE(WORD(1));

// Text of the latest message box, kept so that openShow can return it as the reason a load failed.
std::string LastMessage;

// Reads a bitmap of the display's format as 24-bit top-down rows.
void readRgbRows(HDC dc, HBITMAP bitmap, int width, int height, std::vector<BYTE>& rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks GDI for the top row first; a positive one would turn the picture upside
  // down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  // Rows of a device-independent bitmap are padded to a multiple of four bytes: a width of 5 needs
  // 15 bytes and takes 16. rgbAt and captureShow repeat this sum and must agree with it.
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  rows.resize(rowBytes * std::size_t(height));
  GetDIBits(dc, bitmap, 0, UINT(height), rows.data(), DWORD(rows.size()), &info, sizeof info, DIB_RGB_COLORS);
}

std::vector<BYTE> rgbRows(HDC dc, HBITMAP bitmap, int width, int height) {
  std::vector<BYTE> rows;
  readRgbRows(dc, bitmap, width, height, rows);
  return rows;
}

// Pixels lie in memory as blue, green, red, hence the reversed order. Nothing is range-checked, so
// x and y must lie inside the bitmap that rows was read from.
Rgb rgbAt(const std::vector<BYTE>& rows, int width, int x, int y) {
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  const BYTE* p = rows.data() + std::size_t(y) * rowBytes + std::size_t(x) * 3;
  return Rgb{p[2], p[1], p[0]};
}
}  // namespace

std::string openShow(const std::string& hostPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::absolute(hostPath, ec);
  if (ec || !fs::is_regular_file(file, ec)) return "Unable to open " + hostPath;
  const std::string name = file.filename().string();
  // Only the bare name is measured, because the folder becomes the current one and the name alone
  // goes to findSequenceFile.
  if (name.size() >= PathBufferSize) return "The file name is too long: " + name;
  // The sequence's folder becomes the current drive and folder, so frame
  // files and next sequences are found as the player finds them.
  fs::current_path(file.parent_path(), ec);
  if (ec) return "Unable to open " + hostPath;
  w16::automation::reset();
  // Must follow reset, which removes the stall handler.
  w16::automation::onStall([] {});
  // Nobody is there to press a button, so each box is answered with OK at once and its text is
  // kept.
  w16::setMessageBoxResponder([](const w16::MessageBoxRecord& box) {
    LastMessage = box.text;
    return IDOK;
  });
  useSeqfileProgram(SeqfileProgram::Player);
  useEngineProgram(EngineProgram::Player);
  connectSaver();
  if (!findSequenceFile(name.c_str())) return "Unable to open " + hostPath;
  prepareDrawingSurfaces();
  // Cleared just before loading, so that an earlier message is not returned as this load's
  // failure.
  LastMessage.clear();
  if (!loadSequence()) return LastMessage.empty() ? "Unable to read " + hostPath : LastMessage;
  // Recorded as it plays in a window: a screen saver's waiting is not shown.
  Sequence.playFlags &= BYTE(~playFlag::screenSaver);
  if (!registerAnimationClass(Instance)) return "Unable to create the animation window";
  AnimationWindow = createPlayerWindow(Instance);
  if (!AnimationWindow) return "Unable to create the animation window";
  // Handles the messages that creating the window has queued, without moving the clock, so a
  // capture right after openShow shows the start of the sequence.
  w16::automation::runUntilIdle();
  return "";
}

void advanceShow(unsigned milliseconds) { w16::automation::runFor(milliseconds); }

// The null test covers the time before a window was made; IsWindow turns false once it has been
// destroyed.
bool showRunning() { return AnimationWindow && IsWindow(AnimationWindow); }

int shownFrame() { return ShownFrame; }

namespace {
// The capture surface, kept from tick to tick, with the last picture read:
// rows whose colours did not change keep their indices without a lookup.
struct CaptureSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  std::array<PALETTEENTRY, 256> entries{};
  std::unordered_map<std::uint32_t, std::uint8_t> indexOf;  // colour -> first entry of it
  // lastPixels holds the indices made from lastRows and counts only while lastRows is filled;
  // clearing lastRows is what discards both.
  std::vector<BYTE> rows, lastRows;
  std::vector<std::uint8_t> lastPixels;
};
CaptureSurface Capture;

// Makes the surface fit the window's size and palette. Whatever changes drops the remembered
// picture, since its rows or indices would no longer match.
void prepareCapture(HDC window, int width, int height, const std::array<PALETTEENTRY, 256>& entries) {
  CaptureSurface& c = Capture;
  if (!c.dc) c.dc = CreateCompatibleDC(window);
  if (width != c.width || height != c.height || !c.bitmap) {
    HBITMAP fresh = CreateCompatibleBitmap(window, width, height);
    // The new bitmap is selected before the old one is deleted, because GDI does not delete a
    // bitmap still selected into a device context.
    SelectObject(c.dc, fresh);
    if (c.bitmap) DeleteObject(c.bitmap);
    c.bitmap = fresh, c.width = width, c.height = height;
    c.lastRows.clear();
  }
  // The test for an empty map forces the first build even if the palette happens to equal the
  // zeroed entries.
  if (c.indexOf.empty() || std::memcmp(entries.data(), c.entries.data(), sizeof entries) != 0) {
    c.entries = entries;
    c.indexOf.clear();
    // Runs downwards so that the lowest index wins: if entries 0 and 7 are the same colour, 7 is
    // stored first and then replaced by 0.
    for (int i = 255; i >= 0; --i) {
      const PALETTEENTRY& e = entries[std::size_t(i)];
      c.indexOf[std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue] = std::uint8_t(i);
    }
    c.lastRows.clear();
  }
}
}  // namespace

bool captureShow(Picture& out) {
  if (!showRunning()) return false;
  RECT client{};
  GetClientRect(AnimationWindow, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return false;
  HDC window = GetDC(AnimationWindow);
  std::array<PALETTEENTRY, 256> entries{};
  const int colours = int(GetSystemPaletteEntries(window, 0, 256, entries.data()));
  prepareCapture(window, width, height, entries);
  BitBlt(Capture.dc, 0, 0, width, height, window, 0, 0, SRCCOPY);
  ReleaseDC(AnimationWindow, window);
  CaptureSurface& c = Capture;
  out.width = width;
  out.height = height;
  // A device without a system palette reports zero entries; the picture then counts as having all
  // 256.
  out.paletteSize = colours > 0 ? colours : 256;
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& e = entries[std::size_t(i)];
    out.palette[std::size_t(i)] = Rgb{e.peRed, e.peGreen, e.peBlue};
  }
  out.pixels.resize(std::size_t(width) * std::size_t(height));
  BITMAP shape{};
  GetObject(c.bitmap, sizeof shape, &shape);
  if (shape.bmBitsPixel == 8) {
    // At 256 colours the bitmap's values are the display palette's indices.
    const std::size_t stride = std::size_t(shape.bmWidthBytes);
    // The bitmap's rows can be longer than width because of padding, so they are copied one by one
    // into the unpadded picture.
    c.rows.resize(stride * std::size_t(height));
    GetBitmapBits(c.bitmap, LONG(c.rows.size()), c.rows.data());
    for (int y = 0; y < height; ++y)
      std::memcpy(out.pixels.data() + std::size_t(y) * std::size_t(width),
                  c.rows.data() + std::size_t(y) * stride, std::size_t(width));
    return true;
  }
  readRgbRows(c.dc, c.bitmap, width, height, c.rows);

  const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  // After prepareCapture has cleared lastRows the sizes differ, and every row is converted afresh.
  const bool haveLast = c.lastRows.size() == c.rows.size();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* pixels = out.pixels.data() + std::size_t(y) * std::size_t(width);
    const BYTE* row = c.rows.data() + std::size_t(y) * stride;
    if (haveLast && std::memcmp(row, c.lastRows.data() + std::size_t(y) * stride, stride) == 0) {
      std::memcpy(pixels, c.lastPixels.data() + std::size_t(y) * std::size_t(width), std::size_t(width));
      continue;
    }
    // No 24-bit colour has this value, so the first pixel of a row is always looked up; after it,
    // a run of one colour costs a single lookup.
    std::uint32_t lastKey = 0xFFFFFFFF;
    std::uint8_t lastIndex = 0;
    for (int x = 0; x < width; ++x) {
      const BYTE* p = row + std::size_t(x) * 3;
      const std::uint32_t key = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
      if (key != lastKey) {
        auto found = c.indexOf.find(key);
        // A colour that is not in the palette becomes index 0.
        lastIndex = found != c.indexOf.end() ? found->second : 0;
        lastKey = key;
      }
      pixels[x] = lastIndex;
    }
  }
  // Swapping keeps both buffers allocated; the older one is overwritten by the next capture.
  c.lastRows.swap(c.rows);
  c.lastPixels.assign(out.pixels.begin(), out.pixels.end());
  return true;
}

int storedFrameCount() { return FrameCount; }
int storedFrameWidth() { return FrameWidth; }
int storedFrameHeight() { return FrameHeight; }

std::vector<Rgb> storedFramePixels(int index) {
  std::vector<Rgb> out;
  // An index out of range or a frame without a bitmap gives an empty vector.
  if (index < 0 || index >= FrameCount || !FrameBitmaps[std::size_t(index)]) return out;
  const std::vector<BYTE> rows = rgbRows(FrameDC, FrameBitmaps[std::size_t(index)], FrameWidth, FrameHeight);
  out.reserve(std::size_t(FrameWidth) * std::size_t(FrameHeight));
  for (int y = 0; y < FrameHeight; ++y)
    for (int x = 0; x < FrameWidth; ++x) out.push_back(rgbAt(rows, FrameWidth, x, y));
  return out;
}

Rgb storedTransparentColour() {
  return Rgb{GetRValue(TransparentColour), GetGValue(TransparentColour), GetBValue(TransparentColour)};
}

// The index is not checked and must be below storedFrameCount. The length is bounded because a
// name may fill its field with no terminating zero.
std::string storedFrameName(int index) {
  const FrameRecord& r = FrameRecords[std::size_t(index)];
  return std::string(r.fileName, strnlen(r.fileName, sizeof r.fileName));
}
int storedFrameOffsetX(int index) { return FrameRecords[std::size_t(index)].offsetX; }
int storedFrameOffsetY(int index) { return FrameRecords[std::size_t(index)].offsetY; }
