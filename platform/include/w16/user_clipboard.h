// w16 USER clipboard: text and bitmaps, shared by the suite's processes
// through the runtime folder (what one program copies, another pastes).
#pragma once

#include <w16/types.h>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();  // the clipboard must be open
// CF_TEXT: a global block of zero-terminated text; CF_BITMAP: a bitmap. The
// clipboard owns what it is given; null when the data was not taken.
HANDLE SetClipboardData(UINT format, HANDLE data);
inline HANDLE SetClipboardData(UINT format, HBITMAP bitmap) {
  return SetClipboardData(format, handle_cast<HANDLE>(bitmap));
}
// Owned by the clipboard: do not free it. Null when nothing of that format
// is there, or what is there was refused.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
int CountClipboardFormats();
