// The clipboard calls. What is put on the clipboard also goes to its file
// in the runtime folder; what is taken off comes from there, so another of
// the suite's processes sees the same data.
#include <w16/user_clipboard.h>

#include <cstring>
#include <random>

#include "user/clipboard_files.h"
#include "user/window_internal.h"

namespace w16::user {

namespace {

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

DWORD newSerial() {
  static std::mt19937 generator{std::random_device{}()};
  DWORD s;
  do s = DWORD(generator());
  while (s == 0);
  return s;
}

Held& heldFor(UINT format) { return format == CF_BITMAP ? clip().bitmap : clip().text; }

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

std::vector<BYTE> textPayload(HANDLE block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  std::vector<BYTE> bytes;
  if (p) bytes.assign(p, p + strnlen(p, GlobalSize(block)));
  GlobalUnlock(block);
  return bytes;
}

std::vector<BYTE> bitmapPayload(HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = info.bmWidth;
  h.biHeight = info.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  h.biSizeImage = DWORD((h.biWidth * 3 + 3) & ~3) * DWORD(h.biHeight);
  std::vector<BYTE> payload(sizeof h + h.biSizeImage);
  std::memcpy(payload.data(), &h, sizeof h);
  HDC screen = GetDC(HWND());
  BITMAPINFO* bi = reinterpret_cast<BITMAPINFO*>(payload.data());
  int lines = GetDIBits(screen, bitmap, 0, UINT(h.biHeight), payload.data() + sizeof h, h.biSizeImage, bi,
                        sizeof h, DIB_RGB_COLORS);
  ReleaseDC(HWND(), screen);
  std::memcpy(payload.data(), &h, sizeof h);  // as written, whatever GetDIBits filled in
  return lines == h.biHeight ? payload : std::vector<BYTE>{};
}

HANDLE objectFrom(const ClipboardFile& file) {
  if (file.format == CF_TEXT) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(file.payload.size() + 1));
    if (!block) return HANDLE();
    char* p = static_cast<char*>(GlobalLock(block));
    if (!file.payload.empty()) std::memcpy(p, file.payload.data(), file.payload.size());
    GlobalUnlock(block);
    return block;
  }
  BITMAPINFOHEADER h;
  std::memcpy(&h, file.payload.data(), sizeof h);
  HDC screen = GetDC(HWND());
  HBITMAP bitmap = CreateCompatibleBitmap(screen, h.biWidth, h.biHeight);
  if (bitmap)
    SetDIBits(screen, bitmap, 0, UINT(h.biHeight), file.payload.data() + sizeof h, h.biSizeImage,
              reinterpret_cast<const BITMAPINFO*>(file.payload.data()), sizeof h, DIB_RGB_COLORS);
  ReleaseDC(HWND(), screen);
  return handle_cast<HANDLE>(bitmap);
}

bool supported(UINT format) { return format == CF_TEXT || format == CF_BITMAP; }

}  // namespace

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
  c.owner = c.opener;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = clip();
  if (!c.open || !supported(format) || !data) return HANDLE();
  std::vector<BYTE> payload =
      format == CF_TEXT ? textPayload(data) : bitmapPayload(handle_cast<HBITMAP>(data));
  if (format == CF_BITMAP && payload.empty()) return HANDLE();
  release(format);
  Held& h = heldFor(format);
  h.handle = data;
  h.serial = newSerial();
  writeClipboardFile(ClipboardFile{format, h.serial, std::move(payload)});
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clip();
  if (!c.open || !supported(format)) return HANDLE();
  Held& h = heldFor(format);
  if (!clipboardPath(format)) return h.handle;  // no runtime folder: this process only
  auto file = readClipboardFile(format);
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
  if (!clipboardPath(format)) return heldFor(format).handle ? TRUE : FALSE;
  return readClipboardFile(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner() { return clip().owner; }

int CountClipboardFormats() {
  return (IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0) + (IsClipboardFormatAvailable(CF_BITMAP) ? 1 : 0);
}
