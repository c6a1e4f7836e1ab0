// The shared clipboard's reader fed any file as the bitmap and the text the
// suite's processes left in the runtime folder; what it makes is used.
#include <w16/w16.h>

#include <cstring>
#include <filesystem>

#include "fuzz_input.h"
#include "user/clipboard_files.h"

namespace {

// Writes the input as the clipboard's bitmap file and text file, then opens the clipboard and
// fetches both formats as a program would. A bitmap that comes back is stretched onto a small
// surface and a text is scanned within its block, so a bad size or missing terminator shows up on
// use. The clipboard stays open while the handles are used and is emptied at the end of the run.
void useBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!GetObject(bitmap, sizeof info, &info)) return;
  HDC source = CreateCompatibleDC(HDC()), target = CreateCompatibleDC(HDC());
  HBITMAP small = CreateBitmap(32, 32, 1, 8, nullptr, 0);
  HBITMAP oldSource = SelectObject(source, bitmap), oldTarget = SelectObject(target, small);
  StretchBlt(target, 0, 0, 32, 32, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // Both bitmaps leave their DCs before these are deleted; only the small one is deleted here, as
  // the other belongs to the clipboard.
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  DeleteObject(small);
}

void useText(HANDLE text) {
  const DWORD size = GlobalSize(handle_cast<HGLOBAL>(text));
  const char* p = static_cast<const char*>(GlobalLock(handle_cast<HGLOBAL>(text)));
  // The text may lack a terminating zero, so the block's size bounds the scan.
  if (p && size) (void)strnlen(p, size);
  if (p) GlobalUnlock(handle_cast<HGLOBAL>(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    const std::string folder = fuzz::scratchFolder() + "/runtime";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ::setenv("VELUMO_RUNTIME_DIR", folder.c_str(), 1);
    fuzz::useDisplayOnce();
    return true;
  }();
  (void)ready;
  // Both files get the same bytes, so one input tries both readers.
  for (UINT format : {UINT(CF_BITMAP), UINT(CF_TEXT)}) {
    auto path = w16::user::clipboardPath(format);
    if (!path) return 0;
    fuzz::writeFile(*path, data, size);
  }
  if (!OpenClipboard(HWND())) return 0;
  if (IsClipboardFormatAvailable(CF_BITMAP))
    if (HANDLE bitmap = GetClipboardData(CF_BITMAP)) useBitmap(handle_cast<HBITMAP>(bitmap));
  if (HANDLE text = GetClipboardData(CF_TEXT)) useText(text);
  EmptyClipboard();
  CloseClipboard();
  return 0;
}
