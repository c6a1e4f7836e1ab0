// ShowCursor, SetCursor, LoadCursor and LoadIcon.
#include "user/cursors.h"

#include <map>

#include "user/cursor_shapes.h"
#include "user/message_internal.h"
#include "user/system_icons.h"

namespace w16::user {
namespace {

// The cursor state shared by the functions below. The maps are keyed by the handle's 16-bit value,
// except system, which goes from a cursor number to the handle already made for it.
struct CursorBook {
  int displayCount = 0;
  HCURSOR current;
  std::map<WORD, CursorImage> images;
  std::map<WORD, std::string> cursorNames;
  std::map<WORD, std::string> iconNames;
  std::map<int, HCURSOR> system;
};

CursorBook& book() {
  // The book is allocated once and never deleted, so it can still be used while other statics are
  // being destroyed.
  static CursorBook* b = [] {
    auto* created = new CursorBook;
    // A reset clears only the display count and the current cursor. Images, names and cached
    // system cursors stay. The callback calls book() again, so it must not run before this
    // initialiser has returned.
    onWindowSystemReset([] {
      CursorBook& k = book();
      k.displayCount = 0;
      k.current = HCURSOR();
    });
    return created;
  }();
  return *b;
}

// A resource number travels in the pointer itself, with a value below 0x10000. This has to be
// tested before the name is read as a string.
bool isNumber(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }
int numberOf(LPCSTR name) { return int(reinterpret_cast<std::uintptr_t>(name)); }

// A 32 x 32 cursor from a text shape: the classic masks for the GDI and
// RGBA pixels for the host.
HCURSOR makeSystemCursor(const CursorShape& shape) {
  constexpr int size = 32, stride = size / 8;
  // AND bits of 1 with XOR bits of 0 leave the screen unchanged, so the masks start out fully
  // transparent and '.' needs no work.
  std::vector<BYTE> andMask(size * stride, 0xFF), xorMask(size * stride, 0);
  CursorImage image;
  image.width = size;
  image.height = size;
  image.hotSpot = shape.hotSpot;
  image.rgba.assign(size * size, 0);
  for (int y = 0; y < int(shape.rows.size()) && y < size; ++y)
    for (int x = 0; x < int(shape.rows[std::size_t(y)].size()) && x < size; ++x) {
      char c = shape.rows[std::size_t(y)][std::size_t(x)];
      if (c == '.') continue;
      // The leftmost pixel is the top bit of its byte. For x = 10, y = 2 the bit is 0x80 >> 2 =
      // 0x20 and the byte is 2 * 4 + 1 = 9.
      BYTE bit = BYTE(0x80 >> (x % 8));
      std::size_t at = std::size_t(y * stride + x / 8);
      // The AND and XOR bits together give the colour: 'X' is 0 and 0, black; 'o' is 0 and 1,
      // white; '~' is 1 and 1, which inverts the screen.
      if (c != '~') andMask[at] &= BYTE(~bit);
      if (c == 'o' || c == '~') xorMask[at] |= bit;
      // RGBA pixels cannot express inversion, so '~' becomes opaque black for the host.
      image.rgba[std::size_t(y * size + x)] = c == 'o' ? 0xFFFFFFFFu : 0xFF000000u;
    }
  HCURSOR cursor = CreateCursor(HINSTANCE(), shape.hotSpot.x, shape.hotSpot.y, size, size, andMask.data(),
                                DWORD(andMask.size()), xorMask.data(), DWORD(xorMask.size()));
  if (cursor) {
    book().images[cursor.value] = image;
    book().cursorNames[cursor.value] = "#" + std::to_string(shape.id);
  }
  return cursor;
}

}  // namespace

const CursorImage* cursorImageOf(HCURSOR cursor) {
  auto it = book().images.find(cursor.value);
  return it == book().images.end() ? nullptr : &it->second;
}

std::string cursorResourceName(HCURSOR cursor) {
  auto it = book().cursorNames.find(cursor.value);
  return it == book().cursorNames.end() ? std::string() : it->second;
}

std::string iconResourceName(HICON icon) {
  auto it = book().iconNames.find(icon.value);
  return it == book().iconNames.end() ? std::string() : it->second;
}

HCURSOR cursorFromResourceName(const std::string& name) {
  if (name.size() > 1 && name[0] == '#') {
    // Text after '#' that is not a number gives 0. That becomes a null name, for which LoadCursor
    // returns a null handle.
    int id = std::atoi(name.c_str() + 1);
    return LoadCursor(HINSTANCE(), reinterpret_cast<LPCSTR>(std::uintptr_t(id)));
  }
  return name.empty() ? HCURSOR() : LoadCursor(HINSTANCE(WORD(1)), name.c_str());
}

HICON iconFromResourceName(const std::string& name) {
  if (name.size() > 1 && name[0] == '#')
    return LoadIcon(HINSTANCE(), reinterpret_cast<LPCSTR>(std::uintptr_t(std::atoi(name.c_str() + 1))));
  return name.empty() ? HICON() : LoadIcon(HINSTANCE(WORD(1)), name.c_str());
}

void noteCursor(HCURSOR cursor, CursorImage image, const std::string& name) {
  book().images[cursor.value] = std::move(image);
  book().cursorNames[cursor.value] = name;
}

void noteIcon(HICON icon, const std::string& name) { book().iconNames[icon.value] = name; }

int cursorDisplayCount() { return book().displayCount; }

void showCursorShape(HCURSOR cursor) {
  // A cursor with no recorded image leaves the host's picture as it was.
  if (const CursorImage* image = cursorImageOf(cursor)) backend().setCursorImage(*image);
}

}  // namespace w16::user

using namespace w16::user;

int ShowCursor(BOOL show) {
  CursorBook& b = book();
  bool wasVisible = b.displayCount >= 0;
  b.displayCount += show ? 1 : -1;
  bool visible = b.displayCount >= 0;
  // The host is told only when the count crosses between -1 and 0. From 0, two hides give -1 and
  // -2 with one call, and it then takes two shows to bring the cursor back. With no current cursor
  // it stays hidden even at 0.
  if (visible != wasVisible) backend().setCursorVisible(visible && b.current);
  return b.displayCount;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorBook& b = book();
  HCURSOR old = b.current;
  if (cursor == old) return old;
  b.current = cursor;
  // The picture is set before the cursor is made visible, so the host does not show the previous
  // shape first.
  if (cursor) showCursorShape(cursor);
  if (bool(cursor) != bool(old)) backend().setCursorVisible(cursor && b.displayCount >= 0);
  return old;
}

HCURSOR GetCursor() { return book().current; }

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return HCURSOR();
  if (!instance && isNumber(name)) {
    int id = numberOf(name);
    CursorBook& b = book();
    // Repeated loads of one number return the same handle, so callers can compare handles.
    if (auto it = b.system.find(id); it != b.system.end()) return it->second;
    const CursorShape* shape = systemCursorShape(id);
    // An unknown number gets the arrow. It is cached under the number asked for, but its recorded
    // name is "#32512", from the shape used.
    if (!shape) shape = systemCursorShape(32512);
    HCURSOR cursor = makeSystemCursor(*shape);
    b.system[id] = cursor;
    return cursor;
  }
  return loadResourceCursor(instance, name);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return HICON();
  if (!instance && isNumber(name)) {
    HICON icon = systemIcon(numberOf(name));
    if (icon) noteIcon(icon, "#" + std::to_string(numberOf(name)));
    return icon;
  }
  return loadResourceIcon(instance, name);
}
