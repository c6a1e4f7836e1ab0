// Laying out and drawing menu bars and popups.
#include "user/controls/control_support.h"
#include "user/menu_internal.h"

namespace w16::user {

namespace {

// Works out where the items of bars and popups go, and paints them from those same rectangles.
// Rectangles come out in item order, one for each item, so callers can index both lists alike.
// Sizes are derived from the rectangles: menuBarHeightFor and popupSize read the last one. Nothing
// is cached, so a changed item text or font shows up at the next call, and text is measured and
// drawn in the same system font to keep the two in step.
constexpr int BarPadding = 8;    // on each side of a bar item's text
constexpr int CheckColumn = 14;  // left of a popup item's text
constexpr int HintGap = 16;      // between a popup item's text and its hint
constexpr int ArrowColumn = 12;  // right of a popup item's text
constexpr int SeparatorHeight = 8;

// Measures with the system font on a screen DC.
class MeasureDc {
 public:
  MeasureDc()
      : dc_(GetDC(HWND())), previous_(SelectObject(dc_, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)))) {}
  // The old font goes back before the DC is released, while the DC is still held.
  ~MeasureDc() {
    SelectObject(dc_, previous_);
    ReleaseDC(HWND(), dc_);
  }
  HDC dc() const { return dc_; }
  // Measures the text as it will show: an '&' is dropped and the character after it kept, so
  // "&File" measures as "File" and "&&" as a single '&'. A lone '&' at the end counts as text.
  int width(const std::string& text) const {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '&' && i + 1 < text.size()) ++i;
      shown += text[i];
    }
    return shown.empty() ? 0 : LOWORD(GetTextExtent(dc_, shown.c_str(), int(shown.size())));
  }

 private:
  // Must stay declared before previous_, because members are initialised in this order and
  // selecting the font needs the DC.
  HDC dc_;
  HFONT previous_;
};

int itemHeight() { return systemFontHeight() + 4; }

// The rectangle is taken by value because DrawText wants a pointer to one it may change.
void drawLabel(HDC dc, const std::string& text, RECT r, UINT format) {
  DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
}

// A short stroke down and a longer one up, drawn twice one pixel apart to make the tick thicker.
void drawCheck(HDC dc, int x, int y, COLORREF ink) {
  for (int i = 0; i < 2; ++i) {
    lineSolid(dc, x, y + 3 + i, x + 3, y + 6 + i, ink);
    lineSolid(dc, x + 3, y + 6 + i, x + 9, y + i, ink);
  }
}

}  // namespace

std::vector<RECT> menuBarItemRects(HMENU menu, int left, int top, int width) {
  std::vector<RECT> rects;
  Menu* m = menuFromHandle(menu);
  if (!m) return rects;
  MeasureDc measure;
  int rowHeight = GetSystemMetrics(SM_CYMENU);
  int x = left, y = top, right = left + width;
  std::vector<std::size_t> rightAligned;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    ItemText t = splitItemText(m->items[i].text);
    int w = measure.width(t.label) + 2 * BarPadding;
    // An item that would pass the right edge starts a new row, unless it is already first in its
    // row; without that test an item wider than the bar would leave an empty row above it. With a
    // width of 100 and three items of 40, the third goes to the second row.
    if (x + w > right && x > left) {
      x = left;
      y += rowHeight;
    }
    rects.push_back(RECT{x, y, x + w, y + rowHeight});
    if (t.rightAligned) rightAligned.push_back(i);
    x += w;
  }
  // "\b" items gather at the right end of the last row.
  int edge = right;
  // Going backwards keeps the items in their order: the last one takes the right edge and each
  // earlier one ends where the next begins. In a bar from 0 to 300, a last item 50 wide moves to
  // 250..300. Items on earlier rows stay put.
  for (auto it = rightAligned.rbegin(); it != rightAligned.rend(); ++it) {
    RECT& r = rects[*it];
    int w = r.right - r.left;
    if (r.top == rects.back().top && edge - w >= left) {
      r.left = edge - w;
      r.right = edge;
      edge -= w;
    }
  }
  return rects;
}

int menuBarHeightFor(HMENU menu, int width) {
  // The layout starts at top 0, so the bottom of the last item is the height of all rows. An empty
  // or unknown menu still gets one row.
  std::vector<RECT> rects = menuBarItemRects(menu, 0, 0, std::max(1, width));
  int rowHeight = GetSystemMetrics(SM_CYMENU);
  return rects.empty() ? rowHeight : rects.back().bottom;
}

void drawMenuBarItems(HMENU menu, HDC dc, const RECT& bar, int selected) {
  fillSolid(dc, bar, GetSysColor(COLOR_MENU));
  // The line that parts the bar from the client area.
  fillSolid(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, GetSysColor(COLOR_WINDOWFRAME));
  Menu* m = menuFromHandle(menu);
  if (!m) return;
  std::vector<RECT> rects = menuBarItemRects(menu, bar.left, bar.top, bar.right - bar.left);
  // Items on the bottom row give up one pixel, so that a highlight does not paint over the parting
  // line.
  for (RECT& r : rects)
    if (r.bottom == bar.bottom) --r.bottom;
  HFONT previous = SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    bool lit = int(i) == selected || (item.flags & MF_HILITE);
    if (lit) fillSolid(dc, rects[i], GetSysColor(COLOR_HIGHLIGHT));
    // Where the screen has no grey, a greyed item is drawn in its plain colour first and then
    // halftoned, so the halftone has to come after the label.
    const bool half = item.greyed() && screenHasNoGrey();
    const COLORREF plain = lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, item.greyed() && !half ? GetSysColor(COLOR_GRAYTEXT) : plain);
    drawLabel(dc, splitItemText(item.text).label, rects[i], DT_CENTER);
    if (half) halftone(dc, rects[i], plain, lit ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_MENU));
  }
  SelectObject(dc, previous);
}

SIZE popupSize(HMENU menu) {
  std::vector<RECT> rects = popupItemRects(menu);
  // A menu without items still gets a small box, one item high plus the frame.
  if (rects.empty()) return SIZE{60, itemHeight() + 2};
  return SIZE{rects.back().right + 1, rects.back().bottom + 1};
}

std::vector<RECT> popupItemRects(HMENU menu) {
  std::vector<RECT> rects;
  Menu* m = menuFromHandle(menu);
  if (!m) return rects;
  MeasureDc measure;
  int label = 0, hint = 0;
  bool anyPopup = false;
  for (const MenuItem& i : m->items) {
    ItemText t = splitItemText(i.text);
    label = std::max(label, measure.width(t.label));
    hint = std::max(hint, measure.width(t.hint));
    anyPopup = anyPopup || i.popup;
  }
  // The hint and arrow columns take room only if some item needs them. A widest label of 50 and
  // hint of 30 without popups give 14 + 50 + 16 + 30 + 8 = 118. Items start at 1 to leave room for
  // the frame, so popupSize makes that 120 wide.
  int width = CheckColumn + label + (hint ? HintGap + hint : 0) + (anyPopup ? ArrowColumn : 0) + BarPadding;
  int y = 1;
  for (const MenuItem& i : m->items) {
    int h = i.separator() ? SeparatorHeight : itemHeight();
    rects.push_back(RECT{1, y, 1 + width, y + h});
    y += h;
  }
  return rects;
}

void drawPopup(HMENU menu, HDC dc, int selected) {
  Menu* m = menuFromHandle(menu);
  if (!m) return;
  SIZE size = popupSize(menu);
  RECT all{0, 0, size.cx, size.cy};
  fillSolid(dc, all, GetSysColor(COLOR_MENU));
  frameSolid(dc, all, GetSysColor(COLOR_WINDOWFRAME));
  std::vector<RECT> rects = popupItemRects(menu);
  MeasureDc measure;
  int hintLeft = 0;
  for (const MenuItem& i : m->items)
    hintLeft = std::max(hintLeft, measure.width(splitItemText(i.text).label));
  // Hints line up in one column past the widest label; the 1 is the left edge of the item
  // rectangles. A widest label of 50 puts it at 81.
  hintLeft += CheckColumn + HintGap + 1;
  HFONT previous = SelectObject(dc, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t n = 0; n < m->items.size(); ++n) {
    const MenuItem& item = m->items[n];
    RECT r = rects[n];
    if (item.separator()) {
      int mid = (r.top + r.bottom) / 2;
      lineSolid(dc, r.left, mid, r.right, mid, GetSysColor(COLOR_MENUTEXT));
      // Separators skip the highlight too, even when one is the selected position.
      continue;
    }
    bool lit = int(n) == selected;
    if (lit) fillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    const bool half = item.greyed() && screenHasNoGrey();
    const COLORREF plain = lit ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
    COLORREF ink = item.greyed() && !half ? GetSysColor(COLOR_GRAYTEXT) : plain;
    SetTextColor(dc, ink);
    if (item.flags & MF_CHECKED) drawCheck(dc, r.left + 2, (r.top + r.bottom) / 2 - 4, ink);
    ItemText t = splitItemText(item.text);
    drawLabel(dc, t.label, RECT{r.left + CheckColumn, r.top, r.right, r.bottom}, DT_LEFT);
    if (!t.hint.empty()) {
      RECT h{hintLeft, r.top, r.right - BarPadding / 2, r.bottom};
      drawLabel(dc, t.hint, h, t.rightAligned ? DT_RIGHT : DT_LEFT);
    }
    if (item.popup) {
      int cx = r.right - ArrowColumn / 2, cy = (r.top + r.bottom) / 2;
      // Four upright lines spanning 7, 5, 3 and 1 pixels form an arrowhead pointing right.
      for (int i = 0; i < 4; ++i) lineSolid(dc, cx - 2 + i, cy - 3 + i, cx - 2 + i, cy + 4 - i, ink);
    }
    if (half) halftone(dc, r, plain, lit ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_MENU));
  }
  SelectObject(dc, previous);
}

}  // namespace w16::user
