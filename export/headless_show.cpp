#include "export/headless_show.h"

#include <w16/w16.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "backend/automation.h"
#include "engine/engine.h"
#include "player/player.h"
#include "player/saver.h"
#include "seqfile/seqfile.h"

namespace {
const HINSTANCE Instance = HINSTANCE(WORD(1));

std::string LastMessage;

// Reads a bitmap of the display's format as 24-bit top-down rows.
std::vector<BYTE> rgbRows(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  std::vector<BYTE> rows(rowBytes * std::size_t(height));
  GetDIBits(dc, bitmap, 0, UINT(height), rows.data(), DWORD(rows.size()), &info, sizeof info, DIB_RGB_COLORS);
  return rows;
}

Rgb rgbAt(const std::vector<BYTE>& rows, int width, int x, int y) {
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  const BYTE* p = rows.data() + std::size_t(y) * rowBytes + std::size_t(x) * 3;
  return Rgb{p[2], p[1], p[0]};
}
}  // namespace

unsigned tickMilliseconds() {
  const char* v = std::getenv("VELUMO_TICK_MS");
  const long ms = v ? std::strtol(v, nullptr, 10) : 0;
  return ms > 0 ? unsigned(ms) : 55;
}

std::string openShow(const std::string& hostPath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file = fs::absolute(hostPath, ec);
  if (ec || !fs::is_regular_file(file, ec)) return "Unable to open " + hostPath;
  const std::string name = file.filename().string();
  if (name.size() >= PathBufferSize) return "The file name is too long: " + name;
  // The sequence's folder becomes the current drive and folder, so frame
  // files and next sequences are found as the player finds them.
  fs::current_path(file.parent_path(), ec);
  if (ec) return "Unable to open " + hostPath;
  w16::automation::reset();
  w16::automation::onStall([] {});
  w16::setMessageBoxResponder([](const w16::MessageBoxRecord& box) {
    LastMessage = box.text;
    return IDOK;
  });
  useSeqfileProgram(SeqfileProgram::Player);
  useEngineProgram(EngineProgram::Player);
  connectSaver();
  if (!findSequenceFile(name.c_str())) return "Unable to open " + hostPath;
  prepareDrawingSurfaces();
  LastMessage.clear();
  if (!loadSequence()) return LastMessage.empty() ? "Unable to read " + hostPath : LastMessage;
  // Recorded as it plays in a window: a screen saver's waiting is not shown.
  Sequence.playFlags &= BYTE(~playFlag::screenSaver);
  if (!registerAnimationClass(Instance)) return "Unable to create the animation window";
  AnimationWindow = createPlayerWindow(Instance);
  if (!AnimationWindow) return "Unable to create the animation window";
  w16::automation::runUntilIdle();
  return "";
}

void advanceShow(unsigned milliseconds) { w16::automation::runFor(milliseconds); }

bool showRunning() { return AnimationWindow && IsWindow(AnimationWindow); }

int shownFrame() { return ShownFrame; }

bool captureShow(Picture& out) {
  if (!showRunning()) return false;
  RECT client{};
  GetClientRect(AnimationWindow, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return false;
  HDC window = GetDC(AnimationWindow);
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  const std::vector<BYTE> rows = rgbRows(memory, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(memory);

  // The display's palette, and each pixel's colour as its first entry there.
  std::array<PALETTEENTRY, 256> entries{};
  const int colours = int(GetSystemPaletteEntries(window, 0, 256, entries.data()));
  ReleaseDC(AnimationWindow, window);
  out.width = width;
  out.height = height;
  out.paletteSize = colours > 0 ? colours : 256;
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  for (int i = out.paletteSize - 1; i >= 0; --i) {
    const PALETTEENTRY& e = entries[std::size_t(i)];
    out.palette[std::size_t(i)] = Rgb{e.peRed, e.peGreen, e.peBlue};
    index[std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue] = std::uint8_t(i);
  }
  out.pixels.resize(std::size_t(width) * std::size_t(height));
  std::uint32_t lastKey = 0xFFFFFFFF;
  std::uint8_t lastIndex = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = rgbAt(rows, width, x, y);
      const std::uint32_t key = std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue;
      if (key != lastKey) {
        auto found = index.find(key);
        lastIndex = found != index.end() ? found->second : 0;
        lastKey = key;
      }
      out.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = lastIndex;
    }
  return true;
}

int storedFrameCount() { return FrameCount; }
int storedFrameWidth() { return FrameWidth; }
int storedFrameHeight() { return FrameHeight; }

std::vector<Rgb> storedFramePixels(int index) {
  std::vector<Rgb> out;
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

std::string storedFrameName(int index) {
  const FrameRecord& r = FrameRecords[std::size_t(index)];
  return std::string(r.fileName, strnlen(r.fileName, sizeof r.fileName));
}
int storedFrameOffsetX(int index) { return FrameRecords[std::size_t(index)].offsetX; }
int storedFrameOffsetY(int index) { return FrameRecords[std::size_t(index)].offsetY; }
