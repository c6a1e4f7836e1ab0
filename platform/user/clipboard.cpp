// The clipboard calls. What is put on the clipboard also goes to its file
// in the runtime folder; what is taken off comes from there, so another of
// the suite's processes sees the same data.
#include <w16/user_clipboard.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "user/clipboard_files.h"
#include "user/window_internal.h"

namespace w16::user {

namespace {

// Serves the clipboard calls for text and bitmaps, with one held handle per format in this process
// and a file per format shared with others. SetClipboardData keeps the caller's handle and writes
// its contents to the file under a new serial. GetClipboardData compares the file's serial with
// the held one and builds a new object only when they differ. For bitmaps a host clipboard, if one
// is set, is asked first and may replace or hide what the file holds. Setting, getting and
// emptying need OpenClipboard first; asking for availability or the owner does not.
struct Held {
  HANDLE handle;  // the block (CF_TEXT) or the bitmap's value (CF_BITMAP)
  DWORD serial = 0;
};

struct Clipboard {
  bool open = false;
  HWND opener;
  HWND owner;
  Held text, bitmap;
};

Clipboard& clip() {
  static Clipboard c;
  return c;
}

// Each process seeds its own generator, so a serial written by another process is very unlikely to
// equal the one held here. Zero is drawn again because an empty Held carries it.
DWORD newSerial() {
  static std::mt19937 generator{std::random_device{}()};
  DWORD s;
  do s = DWORD(generator());
  while (s == 0);
  return s;
}

Held& heldFor(UINT format) { return format == CF_BITMAP ? clip().bitmap : clip().text; }

// Frees the held object by the call its format needs and resets the slot. A handle that
// GetClipboardData returned earlier is this same object and dies with it.
void release(UINT format) {
  Held& h = heldFor(format);
  if (h.handle) {
    if (format == CF_BITMAP)
      DeleteObject(handle_cast<HBITMAP>(h.handle));
    else
      GlobalFree(h.handle);
  }
  h = Held{};
}

// The text ends at the first zero byte or at the end of the block, and the terminator is left out;
// objectFrom adds it again.
std::vector<BYTE> textPayload(HANDLE block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::vector<BYTE> bytes;
  if (p) bytes.assign(p, p + strnlen(p, GlobalSize(block)));
  GlobalUnlock(block);
  return bytes;
}

// The colour of each device value: black and white for a monochrome
// bitmap, else the system palette as it stands.
std::vector<RGBQUAD> deviceColours(int bitsPixel) {
  std::vector<RGBQUAD> table;
  if (bitsPixel == 1) {
    table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    return table;
  }
  PALETTEENTRY entries[256];
  HDC screen = GetDC(HWND());
  const UINT n = GetSystemPaletteEntries(screen, 0, UINT(1) << bitsPixel, entries);
  ReleaseDC(HWND(), screen);
  for (UINT i = 0; i < n; ++i)
    table.push_back(RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0});
  return table;
}

// A bitmap as an 8-bit bottom-up DIB of its device values, whose colour
// table gives the colour of each: another process with the same system
// palette gets the very same values back.
std::vector<BYTE> bitmapPayload(HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
  const int bits = info.bmBitsPixel;
  if (bits != 1 && bits != 4 && bits != 8) return {};
  std::vector<BYTE> packed(std::size_t(info.bmWidthBytes) * std::size_t(info.bmHeight));
  if (GetBitmapBits(bitmap, LONG(packed.size()), packed.data()) != LONG(packed.size())) return {};
  const std::vector<RGBQUAD> table = deviceColours(bits);
  // Every value of this depth needs a colour, 16 of them for 4 bits; with fewer the result is
  // empty and SetClipboardData refuses the bitmap.
  if (table.size() != std::size_t(1) << bits) return {};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = info.bmWidth;
  h.biHeight = info.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  h.biClrUsed = DWORD(table.size());
  // DIB rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  const DWORD row = DWORD((h.biWidth + 3) & ~3);
  h.biSizeImage = row * DWORD(h.biHeight);
  const std::size_t tableBytes = table.size() * sizeof(RGBQUAD);
  std::vector<BYTE> payload(sizeof h + tableBytes + h.biSizeImage);
  std::memcpy(payload.data(), &h, sizeof h);
  std::memcpy(payload.data() + sizeof h, table.data(), tableBytes);
  BYTE* pixels = payload.data() + sizeof h + tableBytes;
  const int perByte = 8 / bits;
  for (int y = 0; y < info.bmHeight; ++y) {
    const BYTE* in = packed.data() + std::size_t(y) * std::size_t(info.bmWidthBytes);
    // The DIB is bottom-up, so with a height of 3 the top row, y = 0, lands in row 2.
    BYTE* out = pixels + std::size_t(info.bmHeight - 1 - y) * row;
    for (int x = 0; x < info.bmWidth; ++x) {
      // The leftmost pixel is in the highest bits. With 4 bits there are two pixels per byte: x =
      // 0 shifts by 4, x = 1 by 0.
      const int shift = 8 - bits * (x % perByte + 1);
      out[x] = BYTE((in[x / perByte] >> shift) & ((1 << bits) - 1));
    }
  }
  return payload;
}

int distance(const RGBQUAD& a, const RGBQUAD& b) {
  const int r = a.rgbRed - b.rgbRed, g = a.rgbGreen - b.rgbGreen, bl = a.rgbBlue - b.rgbBlue;
  return r * r + g * g + bl * bl;
}

// The device value showing a colour: where the table put it when the system
// palette still has that colour there, else the nearest system colour.
class DeviceMatch {
 public:
  explicit DeviceMatch(int bitsPixel) : system_(deviceColours(bitsPixel)) {}
  // A palette may hold one colour twice, and trying preferred first keeps the original value
  // instead of the first duplicate. With -1 there is no preference; among equally near colours the
  // lowest index wins.
  BYTE value(const RGBQUAD& c, int preferred) const {
    if (preferred >= 0 && std::size_t(preferred) < system_.size() &&
        distance(system_[std::size_t(preferred)], c) == 0)
      return BYTE(preferred);
    int best = 0, bestDistance = 1 << 30;
    for (std::size_t i = 0; i < system_.size(); ++i) {
      const int d = distance(system_[i], c);
      if (d < bestDistance) {
        bestDistance = d;
        best = int(i);
      }
    }
    return BYTE(best);
  }

 private:
  std::vector<RGBQUAD> system_;
};

// A bitmap made from a validated DIB payload: a monochrome one for a
// two-entry table, else one in the display's format.
HBITMAP bitmapFromPayload(const std::vector<BYTE>& payload) {
  // Sizes and offsets are taken from the header without a check, so the payload must have passed
  // validDib; decodeClipboardFile and hostBitmap see to that before this runs.
  BITMAPINFOHEADER h;
  std::memcpy(&h, payload.data(), sizeof h);
  const int width = h.biWidth, height = h.biHeight;
  const bool indexed = h.biBitCount == 8;
  const std::size_t entries = indexed ? (h.biClrUsed ? h.biClrUsed : 256) : 0;
  const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(payload.data() + sizeof h);
  const BYTE* pixels = payload.data() + sizeof h + entries * sizeof(RGBQUAD);
  const bool mono = entries == 2;
  HDC screen = GetDC(HWND());
  HBITMAP bitmap =
      mono ? CreateBitmap(width, height, 1, 1, nullptr, 0) : CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(HWND(), screen);
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return bitmap;
  const int bits = info.bmBitsPixel;
  const DeviceMatch match(bits);
  std::vector<BYTE> lut(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    RGBQUAD c = table[i];
    c.rgbReserved = 0;
    // A monochrome bitmap is matched by colour alone: a table of white then black gives the values
    // 1 and 0, which keeps the picture from being inverted.
    lut[i] = match.value(c, mono ? -1 : int(i));
  }
  // Remembers the match for each distinct 24-bit colour, so that the palette is searched once per
  // colour and not once per pixel.
  std::unordered_map<std::uint32_t, BYTE> nearest;
  const std::size_t row = indexed ? std::size_t((width + 3) & ~3) : std::size_t((width * 3 + 3) & ~3);
  std::vector<BYTE> packed(std::size_t(info.bmWidthBytes) * std::size_t(height), 0);
  const int perByte = 8 / bits;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = pixels + std::size_t(height - 1 - y) * row;
    BYTE* out = packed.data() + std::size_t(y) * std::size_t(info.bmWidthBytes);
    for (int x = 0; x < width; ++x) {
      BYTE v;
      if (indexed) {
        // A pixel may name an entry the table lacks, such as 200 with 16 entries; it becomes value
        // 0 instead of reading past lut.
        v = in[x] < entries ? lut[in[x]] : 0;
      } else {
        const BYTE* p = in + 3 * x;
        const std::uint32_t key = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
        auto it = nearest.find(key);
        if (it == nearest.end())
          it = nearest.emplace(key, match.value(RGBQUAD{p[0], p[1], p[2], 0}, -1)).first;
        v = it->second;
      }
      // Neighbouring pixels share a byte, so each is ORed into its place; this relies on packed
      // starting as zeros.
      out[x / perByte] |= BYTE(v << (8 - bits * (x % perByte + 1)));
    }
  }
  SetBitmapBits(bitmap, DWORD(packed.size()), packed.data());
  return bitmap;
}

HANDLE objectFrom(const ClipboardFile& file) {
  if (file.format == CF_TEXT) {
    // The extra byte, zeroed by GMEM_ZEROINIT, ends the string: a payload of 3 bytes gets a block
    // of 4.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(file.payload.size() + 1));
    if (!block) return HANDLE();
    char* p = static_cast<char*>(GlobalLock(block));
    if (!file.payload.empty()) std::memcpy(p, file.payload.data(), file.payload.size());
    GlobalUnlock(block);
    return block;
  }
  return handle_cast<HANDLE>(bitmapFromPayload(file.payload));
}

bool supported(UINT format) { return format == CF_TEXT || format == CF_BITMAP; }

std::unique_ptr<HostClipboard>& host() {
  static std::unique_ptr<HostClipboard> h;
  return h;
}

// Without a host clipboard the answer is Suite, which sends the callers on to the shared file.
HostClipboard::Holding hostHolding() { return host() ? host()->holding() : HostClipboard::Holding::Suite; }

// A picture's serial from its bytes, so that one unchanged picture is
// turned into a bitmap once.
DWORD serialOf(const std::vector<BYTE>& bytes) {
  DWORD h = 2166136261u;
  for (BYTE b : bytes) h = (h ^ b) * 16777619u;
  // Setting the lowest bit keeps the result from being 0, the serial of an empty slot.
  return h | 1;
}

// Another host program's picture as the held bitmap.
HANDLE hostBitmap() {
  Held& h = heldFor(CF_BITMAP);
  auto payload = host()->picture();
  if (!payload || !validBitmapPayload(*payload)) {
    release(CF_BITMAP);
    return HANDLE();
  }
  const DWORD serial = serialOf(*payload);
  // The same bytes give the same serial, so an unchanged picture returns the handle already held
  // and earlier callers' handles stay valid.
  if (h.handle && h.serial == serial) return h.handle;
  HANDLE made = handle_cast<HANDLE>(bitmapFromPayload(*payload));
  release(CF_BITMAP);
  h.handle = made;
  h.serial = made ? serial : 0;
  return made;
}

}  // namespace

void setHostClipboard(std::unique_ptr<HostClipboard> h) { host() = std::move(h); }

}  // namespace w16::user

using namespace w16::user;

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = clip();
  if (c.open) return FALSE;
  c.open = true;
  c.opener = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = clip();
  if (!c.open) return FALSE;
  c.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = clip();
  if (!c.open) return FALSE;
  release(CF_TEXT);
  release(CF_BITMAP);
  removeClipboardFiles();
  if (host()) host()->withdraw();
  // Ownership passes only here: opening the clipboard without emptying it leaves the former owner
  // in place.
  c.owner = c.opener;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = clip();
  if (!c.open || !supported(format) || !data) return HANDLE();
  // Built before the old object is released, so that a bitmap that cannot be converted leaves the
  // former contents untouched.
  std::vector<BYTE> payload =
      format == CF_TEXT ? textPayload(data) : bitmapPayload(handle_cast<HBITMAP>(data));
  if (format == CF_BITMAP && payload.empty()) return HANDLE();
  release(format);
  Held& h = heldFor(format);
  // From here the clipboard owns the handle, and a later release frees it; the caller must not.
  h.handle = data;
  h.serial = newSerial();
  // The offer has to come before the file is written, because the payload is moved away there.
  if (format == CF_BITMAP && host()) host()->offer(payload);
  writeClipboardFile(ClipboardFile{format, h.serial, std::move(payload)});
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clip();
  if (!c.open || !supported(format)) return HANDLE();
  Held& h = heldFor(format);
  if (format == CF_BITMAP) {
    const HostClipboard::Holding holding = hostHolding();
    if (holding == HostClipboard::Holding::Picture) return hostBitmap();
    if (holding == HostClipboard::Holding::Other) {
      release(format);
      return HANDLE();
    }
  }
  if (!clipboardPath(format)) return h.handle;  // no runtime folder: this process only
  auto file = readClipboardFile(format);
  // No readable file means there is nothing to take, for instance after another process emptied
  // the clipboard, so the held copy goes too.
  if (!file) {
    release(format);
    return HANDLE();
  }
  if (h.handle && h.serial == file->serial) return h.handle;
  HANDLE made = objectFrom(*file);
  release(format);
  h.handle = made;
  h.serial = made ? file->serial : 0;
  return made;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (!supported(format)) return FALSE;
  if (format == CF_BITMAP) {
    const HostClipboard::Holding holding = hostHolding();
    if (holding != HostClipboard::Holding::Suite)
      return holding == HostClipboard::Holding::Picture ? TRUE : FALSE;
  }
  if (!clipboardPath(format)) return heldFor(format).handle ? TRUE : FALSE;
  // The file is read and decoded in full, so a damaged one counts as absent, just as in
  // GetClipboardData.
  return readClipboardFile(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() { return clip().owner; }

int CountClipboardFormats() {
  return (IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0) + (IsClipboardFormatAvailable(CF_BITMAP) ? 1 : 0);
}
