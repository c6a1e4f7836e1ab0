// The type vocabulary of the w16 desktop API: 16-bit handles (one type per
// kind), 16-bit WPARAM, 32-bit LPARAM/LRESULT, and the small structures every
// part of the API shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
// Wider than the classic 16 bits on purpose: byte counts of file and memory
// calls then never collide with their error value (-1).
using UINT = unsigned int;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A handle is a 16-bit value; the tag keeps kinds apart so the compiler
// catches a brush passed as a bitmap. It converts to bool, compares with NULL
// and packs into a word (DDE puts atoms and memory handles into an LPARAM).
template <class Tag>
struct Handle16 {
  WORD value = 0;
  constexpr Handle16() = default;
  constexpr Handle16(std::nullptr_t) {}
  explicit constexpr Handle16(WORD v) : value(v) {}
  explicit constexpr operator bool() const { return value != 0; }
  constexpr bool operator!() const { return value == 0; }
  friend constexpr bool operator==(Handle16 a, Handle16 b) { return a.value == b.value; }
  friend constexpr bool operator==(Handle16 a, std::nullptr_t) { return a.value == 0; }
};

namespace w16tag {
struct Global {};
struct Instance {};
struct Window {};
struct DeviceContext {};
struct Menu {};
struct Icon {};
struct Cursor {};
struct Accel {};
struct Resource {};
struct Task {};
// GDI objects: each converts to the generic HGDIOBJ.
struct GdiObject {};
struct Bitmap : GdiObject {};
struct Brush : GdiObject {};
struct Pen : GdiObject {};
struct Font : GdiObject {};
struct Palette : GdiObject {};
struct Region : GdiObject {};
}  // namespace w16tag

// The generic GDI object handle accepts any GDI handle kind.
template <>
struct Handle16<w16tag::GdiObject> {
  WORD value = 0;
  constexpr Handle16() = default;
  constexpr Handle16(std::nullptr_t) {}
  explicit constexpr Handle16(WORD v) : value(v) {}
  template <class Tag>
    requires std::is_base_of_v<w16tag::GdiObject, Tag>
  constexpr Handle16(Handle16<Tag> h) : value(h.value) {}
  explicit constexpr operator bool() const { return value != 0; }
  constexpr bool operator!() const { return value == 0; }
  friend constexpr bool operator==(Handle16 a, Handle16 b) { return a.value == b.value; }
  friend constexpr bool operator==(Handle16 a, std::nullptr_t) { return a.value == 0; }
};

using HANDLE = Handle16<w16tag::Global>;
using HGLOBAL = HANDLE;
using HINSTANCE = Handle16<w16tag::Instance>;
using HMODULE = HINSTANCE;
using HTASK = Handle16<w16tag::Task>;
using HWND = Handle16<w16tag::Window>;
using HDC = Handle16<w16tag::DeviceContext>;
using HMENU = Handle16<w16tag::Menu>;
using HICON = Handle16<w16tag::Icon>;
using HCURSOR = Handle16<w16tag::Cursor>;
using HACCEL = Handle16<w16tag::Accel>;
using HRSRC = Handle16<w16tag::Resource>;
using HGDIOBJ = Handle16<w16tag::GdiObject>;
using HBITMAP = Handle16<w16tag::Bitmap>;
using HBRUSH = Handle16<w16tag::Brush>;
using HPEN = Handle16<w16tag::Pen>;
using HFONT = Handle16<w16tag::Font>;
using HPALETTE = Handle16<w16tag::Palette>;
using HRGN = Handle16<w16tag::Region>;

// Reinterprets a handle of one kind as another, as classic casts between
// handle types do (GetStockObject's result as a brush, for example).
template <class To, class FromTag>
constexpr To handle_cast(Handle16<FromTag> h) {
  return To(h.value);
}

// A file handle is a small integer, as classic.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

constexpr HWND HWND_BROADCAST{WORD(0xFFFF)};

struct POINT {
  int x = 0;
  int y = 0;
};
using LPPOINT = POINT*;

struct RECT {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
using LPRECT = RECT*;

struct SIZE {
  int cx = 0;
  int cy = 0;
};

constexpr WORD LOWORD(DWORD l) { return WORD(l & 0xFFFF); }
constexpr WORD HIWORD(DWORD l) { return WORD((l >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD w) { return BYTE(w & 0xFF); }
constexpr BYTE HIBYTE(WORD w) { return BYTE((w >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD low, WORD high) { return LONG(DWORD(low) | (DWORD(high) << 16)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr LRESULT MAKELRESULT(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr WORD MAKEWORD(BYTE low, BYTE high) { return WORD(low | (high << 8)); }
// Signed coordinates packed in an LPARAM (mouse messages).
constexpr int GET_X_LPARAM(LPARAM l) { return std::int16_t(LOWORD(DWORD(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return std::int16_t(HIWORD(DWORD(l))); }
inline POINT MAKEPOINT(LPARAM l) { return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
constexpr COLORREF PALETTEINDEX(WORD i) { return 0x01000000u | i; }
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000u | RGB(r, g, b); }

// Pointers travel in a 32-bit LPARAM as tokens: the platform keeps a table of
// the pointers it has been given. The same pointer always gives the same
// token; 0 stays the null pointer. (Host pointers are 64-bit and do not fit.)
LPARAM PtrToLParam(const void* p);
void* LParamToPtrRaw(LPARAM l);
template <class T>
T* LParamToPtr(LPARAM l) {
  return static_cast<T*>(LParamToPtrRaw(l));
}

// Window, dialog and callback procedures; procedure instances are not
// emulated, callers pass the function itself.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using FARPROC = void (*)();
