// The EDIT class: single- and multi-line text fields with selection, caret,
// limit, scrolling, password display and the clipboard keys.
#include <w16/user_clipboard.h>

#include <cstring>

#include "kernel/cp1252.h"
#include "user/controls/control_support.h"
#include "user/controls/edit_model.h"

namespace w16::user {

namespace {

// Keeps the text, selection, scroll position and one undo step of an edit window in a per-window
// EditState, and turns window messages into operations on its EditModel. User edits and the
// messages that replace or undo text run through change(), which applies them, rolls back what
// does not fit, saves the undo state and notifies the parent. Setting the whole text bypasses it
// and resets the undo and modified state. Screen rows are not stored: rowsOf() computes them
// afresh for painting, caret placement, hit testing and key handling, so these agree as long as
// they use the same measurements. The caret is drawn by paint(), so each caret move has to end in
// a repaint.
constexpr int Margin = 2;

struct EditState {
  EditModel model;
  int scrollX = 0;  // pixels
  // Counts rows as rowsOf() yields them, so in a wrapping field one long line takes up several.
  int topLine = 0;
  bool focused = false;
  bool tracking = false;
  bool modified = false;
  char passwordChar = '*';
  bool canUndo = false;
  // A copy of the whole model, selection included; only meaningful while canUndo is set.
  EditModel undo;
};

ControlStates<EditState>& states() {
  static ControlStates<EditState> s;
  return s;
}

bool multiLine(HWND hwnd) { return (styleOf(hwnd) & ES_MULTILINE) != 0; }
// ES_PASSWORD has no effect on a multi-line field, which shows and copies its text as usual.
bool password(HWND hwnd) { return (styleOf(hwnd) & ES_PASSWORD) && !multiLine(hwnd); }

// A DC with the control's font, for measuring and drawing.
class EditDc {
 public:
  explicit EditDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)), font_(hwnd, dc_) {}
  ~EditDc() { ReleaseDC(hwnd_, dc_); }
  HDC dc() const { return dc_; }
  // Width in pixels of the first count characters. A count past the end is cut to the string, and
  // zero is answered without asking GDI.
  int width(const std::string& s, std::size_t count) const {
    return count ? LOWORD(GetTextExtent(dc_, s.c_str(), int(std::min(count, s.size())))) : 0;
  }

 private:
  HWND hwnd_;
  HDC dc_;
  // Declared after dc_ because members are initialised in declaration order and FontScope is
  // handed that DC.
  FontScope font_;
};

// A row on the screen: a whole line, or part of a long one in a multi-line
// field that wraps (no ES_AUTOHSCROLL). Positions in the text; the length
// leaves out the line break.
struct Row {
  std::size_t start = 0;
  std::size_t length = 0;
};

bool wraps(HWND hwnd) { return multiLine(hwnd) && !(styleOf(hwnd) & ES_AUTOHSCROLL); }

int lineHeight(HWND hwnd) { return fontHeightOf(hwnd); }

// The client area less the side margins. A multi-line field starts one pixel down; a single line
// gets its vertical place from textTop().
RECT textArea(HWND hwnd) {
  RECT r = clientRectOf(hwnd);
  return RECT{r.left + Margin, r.top + (multiLine(hwnd) ? 1 : 0), r.right - Margin, r.bottom};
}

// Lays out the text as rows in ascending order. The result is never empty, since even an empty
// text has one line and each line gives at least one row; callers index into it relying on that.
std::vector<Row> rowsOf(HWND hwnd, const EditState& s, const EditDc& m) {
  std::vector<Row> rows;
  // One pixel less than the area, so that the one-pixel caret still fits behind a full
  // left-aligned row.
  int room = textArea(hwnd).right - textArea(hwnd).left - 1;
  for (int line = 0; line < s.model.lineCount(); ++line) {
    std::size_t start = s.model.lineStart(line);
    if (!wraps(hwnd)) {
      rows.push_back({start, s.model.lineLength(line)});
      continue;
    }
    std::string text(s.model.line(line));
    std::size_t at = 0;
    // The body runs once even for an empty line, which needs a row of its own for the caret.
    do {
      std::string rest = text.substr(at);
      std::size_t fit = 0;  // how many characters from at fit the width
      while (fit < rest.size() && m.width(rest, fit + 1) <= room) ++fit;
      // With "hello world" and room for 8 characters, end is 8, the last blank before it is at 5,
      // and the row becomes "hello " with "world" on the next.
      std::size_t end = at + fit;
      if (end < text.size()) {
        // Break after the last blank within reach; a word too long for a row is cut.
        std::size_t blank = text.rfind(' ', end);
        // The blank must lie in this row, not an earlier one, and stays at the row's end, so no
        // position between two rows of a line is lost.
        if (blank != std::string::npos && blank >= at && blank + 1 <= end) end = blank + 1;
        // When not even one character fits, one is taken anyway; without this the loop would never
        // advance.
        if (end == at) end = at + 1;
      }
      rows.push_back({start + at, end - at});
      at = end;
    } while (at < text.size());
  }
  return rows;
}

// The row a position lies in (a position at a wrap point starts the next row).
int rowOf(const std::vector<Row>& rows, std::size_t position) {
  int row = 0;
  for (int i = 0; i < int(rows.size()); ++i)
    if (rows[std::size_t(i)].start <= position) row = i;
  return row;
}

// What a row looks like on the screen (password characters masked).
std::string shownRow(HWND hwnd, const EditState& s, const Row& row) {
  // One mask character for each text character keeps columns and text positions the same, so
  // measuring and hit testing need no special case.
  if (password(hwnd)) return std::string(row.length, s.passwordChar);
  return s.model.text().substr(row.start, row.length);
}

int textTop(HWND hwnd) {
  RECT a = textArea(hwnd);
  if (multiLine(hwnd)) return a.top;
  // Centres the single line: an area 20 high with a 14 pixel font starts at 3. A field lower than
  // its font starts at 0, not above the window.
  return std::max(0, (a.bottom - a.top - lineHeight(hwnd)) / 2);
}

// Horizontal offset of a line's start for centred and right-aligned text.
int alignOffset(HWND hwnd, int lineWidth) {
  DWORD align = styleOf(hwnd) & 0x03;
  int room = textArea(hwnd).right - textArea(hwnd).left;
  if (align == ES_CENTER) return std::max(0, (room - lineWidth) / 2);
  if (align == ES_RIGHT) return std::max(0, room - lineWidth);
  return 0;
}

// The caret's top left corner in client coordinates, built from the same margin, alignment and
// scroll terms as paint() uses for text. Change them together, or the caret drifts from its
// character.
POINT caretPoint(HWND hwnd, const EditState& s, const EditDc& m) {
  std::vector<Row> rows = rowsOf(hwnd, s, m);
  int row = rowOf(rows, s.model.caret());
  std::string shown = shownRow(hwnd, s, rows[std::size_t(row)]);
  std::size_t column = s.model.caret() - rows[std::size_t(row)].start;
  int x = Margin + alignOffset(hwnd, m.width(shown, shown.size())) + m.width(shown, column) - s.scrollX;
  int y = textTop(hwnd) + (row - s.topLine) * lineHeight(hwnd);
  return POINT{x, y};
}

// The reverse of caretPoint(): the text position nearest to a point, which may lie outside the
// window while the mouse is captured.
std::size_t positionAt(HWND hwnd, const EditState& s, POINT p) {
  EditDc m(hwnd);
  std::vector<Row> rows = rowsOf(hwnd, s, m);
  int row = s.topLine + (p.y - textTop(hwnd)) / std::max(1, lineHeight(hwnd));
  // Division rounds towards zero, so a point just above the text would count as the top row.
  // Naming the row before it lets a drag upwards scroll, as showCaret() then follows the caret.
  if (p.y < textTop(hwnd)) row = s.topLine - 1;
  row = std::clamp(row, 0, int(rows.size()) - 1);
  std::string shown = shownRow(hwnd, s, rows[std::size_t(row)]);
  int x = p.x - Margin + s.scrollX - alignOffset(hwnd, m.width(shown, shown.size()));
  std::size_t column = 0;
  while (column < shown.size()) {
    int left = m.width(shown, column), right = m.width(shown, column + 1);
    // The middle of a character decides. For one spanning pixels 10 to 18, x = 13 lands before it
    // and x = 14 behind it.
    if (x < (left + right) / 2) break;
    ++column;
  }
  return rows[std::size_t(row)].start + column;
}

// Whole rows only, but at least one, so that paging always moves and showCaret() has a row to aim
// for: 50 pixels at 16 a row give 3.
int visibleLines(HWND hwnd) {
  RECT a = textArea(hwnd);
  return std::max(1, (a.bottom - a.top) / std::max(1, lineHeight(hwnd)));
}

// Scrolls so that the caret can be seen.
void showCaret(HWND hwnd, EditState& s) {
  EditDc m(hwnd);
  int width = textArea(hwnd).right - textArea(hwnd).left;
  std::vector<Row> rows = rowsOf(hwnd, s, m);
  int row = rowOf(rows, s.model.caret());
  std::string shown = shownRow(hwnd, s, rows[std::size_t(row)]);
  int caretX = m.width(shown, s.model.caret() - rows[std::size_t(row)].start);
  // Jumps by a third of the width rather than to the edge, so that typing does not scroll at each
  // character. With a width of 90 and no scrolling, a caret at 200 sets scrollX to 140 and shows
  // at 60; moving back to 100 sets it to 70 and shows at 30.
  if (caretX < s.scrollX) s.scrollX = std::max(0, caretX - width / 3);
  if (caretX > s.scrollX + width - 1) s.scrollX = caretX - width + width / 3;
  if (wraps(hwnd)) s.scrollX = 0;
  if (multiLine(hwnd)) {
    if (row < s.topLine) s.topLine = row;
    // Scrolls just far enough to make the caret's row the last whole one: row 7 with 5 visible
    // rows gives a top row of 3.
    if (row >= s.topLine + visibleLines(hwnd)) s.topLine = row - visibleLines(hwnd) + 1;
  }
}

void paint(HWND hwnd, EditState& s, HDC dc) {
  RECT r = clientRectOf(hwnd);
  fillControlBackground(hwnd, dc, CTLCOLOR_EDIT);
  FontScope font(hwnd, dc);
  COLORREF text = (styleOf(hwnd) & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(dc);
  RECT area = textArea(hwnd);
  HRGN clip = CreateRectRgn(area.left - 1, r.top, area.right + 1, r.bottom);
  SelectClipRgn(dc, clip);
  bool showSelection = s.focused || (styleOf(hwnd) & ES_NOHIDESEL);
  EditDc measure(hwnd);
  std::vector<Row> rows = rowsOf(hwnd, s, measure);
  for (int row = s.topLine; row < int(rows.size()); ++row) {
    int y = textTop(hwnd) + (row - s.topLine) * lineHeight(hwnd);
    if (y >= r.bottom) break;
    std::string shown = shownRow(hwnd, s, rows[std::size_t(row)]);
    auto width = [&](std::size_t n) { return n ? int(LOWORD(GetTextExtent(dc, shown.c_str(), int(n)))) : 0; };
    int x = Margin + alignOffset(hwnd, width(shown.size())) - s.scrollX;
    std::size_t start = rows[std::size_t(row)].start;
    std::size_t a = std::clamp(s.model.selStart(), start, start + shown.size()) - start;
    std::size_t b = std::clamp(s.model.selEnd(), start, start + shown.size()) - start;
    if (!showSelection || !s.model.hasSelection()) a = b = shown.size();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    if (a > 0) TextOut(dc, x, y, shown.c_str(), int(a));
    if (b > a) {
      RECT sel{x + width(a), y, x + width(b), y + lineHeight(hwnd)};
      fillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOut(dc, x + width(a), y, shown.c_str() + a, int(b - a));
      SetTextColor(dc, text);
    }
    if (b < shown.size()) TextOut(dc, x + width(b), y, shown.c_str() + b, int(shown.size() - b));
  }
  SelectClipRgn(dc, HRGN());
  DeleteObject(clip);
  if (s.focused && !s.model.hasSelection()) {
    EditDc m(hwnd);
    POINT c = caretPoint(hwnd, s, m);
    fillSolid(dc, RECT{c.x, c.y, c.x + 1, c.y + lineHeight(hwnd)}, text);
  }
}

void repaint(HWND hwnd) {
  // Invalidates everything and has it painted at once instead of waiting for the message loop.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

// Whether the text fits a field that does not scroll.
bool fits(HWND hwnd, const EditState& s) {
  DWORD style = styleOf(hwnd);
  EditDc m(hwnd);
  if (multiLine(hwnd))
    return (style & ES_AUTOVSCROLL) || int(rowsOf(hwnd, s, m).size()) <= visibleLines(hwnd);
  if (style & ES_AUTOHSCROLL) return true;
  std::string shown = shownRow(hwnd, s, Row{0, s.model.text().size()});
  return m.width(shown, shown.size()) <= textArea(hwnd).right - textArea(hwnd).left - 1;
}

// A change by the user or a message: notifies and repaints; refused when the
// text would not fit.
template <class Change>
void change(HWND hwnd, EditState& s, Change&& apply) {
  EditModel before = s.model;
  bool complete = apply(s.model);
  if (s.model.text() == before.text()) {
    showCaret(hwnd, s);
    repaint(hwnd);
    if (!complete) notifyParent(hwnd, EN_MAXTEXT);
    return;
  }
  if (!fits(hwnd, s)) {
    s.model = before;
    notifyParent(hwnd, EN_MAXTEXT);
    return;
  }
  s.undo = before;
  s.canUndo = true;
  s.modified = true;
  if (Window* w = windowFromHandle(hwnd)) w->title = s.model.text();
  if (!complete) notifyParent(hwnd, EN_MAXTEXT);
  notifyParent(hwnd, EN_UPDATE);
  showCaret(hwnd, s);
  repaint(hwnd);
  notifyParent(hwnd, EN_CHANGE);
}

void copySelection(HWND hwnd, const EditState& s) {
  if (!s.model.hasSelection() || password(hwnd)) return;
  std::string text = s.model.text().substr(s.model.selStart(), s.model.selEnd() - s.model.selStart());
  if (!OpenClipboard(hwnd)) return;
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, DWORD(text.size() + 1));
  if (block) {
    char* p = static_cast<char*>(GlobalLock(block));
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

// Applied to text on its way in, whether typed, pasted, set or sent by message. With both case
// styles set, lower case wins because it runs last.
std::string filtered(HWND hwnd, std::string text) {
  DWORD style = styleOf(hwnd);
  if (style & ES_UPPERCASE) text = ansiUpper(text);
  if (style & ES_LOWERCASE)
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (!multiLine(hwnd)) {
    std::size_t end = text.find_first_of("\r\n");
    // A single-line field keeps only what precedes the first break: "ab\r\ncd" becomes "ab".
    if (end != std::string::npos) text.resize(end);
  }
  return text;
}

void paste(HWND hwnd, EditState& s) {
  if (!OpenClipboard(hwnd)) return;
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    const char* p = static_cast<const char*>(GlobalLock(block));
    DWORD size = GlobalSize(block);
    if (p) text.assign(p, strnlen(p, size));
    GlobalUnlock(block);
  }
  CloseClipboard();
  text = filtered(hwnd, text);
  if (!text.empty()) change(hwnd, s, [&](EditModel& m) { return m.replaceSelection(text); });
}

void cut(HWND hwnd, EditState& s) {
  if (password(hwnd) || !s.model.hasSelection()) return;
  copySelection(hwnd, s);
  change(hwnd, s, [](EditModel& m) { return m.replaceSelection({}); });
}

void moveCaret(HWND hwnd, EditState& s, std::size_t position, bool extend) {
  s.model.moveTo(position, extend);
  showCaret(hwnd, s);
  repaint(hwnd);
}

void keyDown(HWND hwnd, EditState& s, WPARAM key) {
  const EditModel& m = s.model;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  std::vector<Row> rows;
  {
    EditDc measure(hwnd);
    rows = rowsOf(hwnd, s, measure);
  }
  int row = rowOf(rows, m.caret());
  const Row& here = rows[std::size_t(row)];
  std::size_t column = m.caret() - here.start;
  switch (key) {
    case VK_LEFT:
      if (m.hasSelection() && !shift)
        moveCaret(hwnd, s, m.selStart(), false);
      else
        moveCaret(hwnd, s, ctrl ? m.wordStartBefore(m.caret()) : (m.caret() ? m.caret() - 1 : 0), shift);
      break;
    case VK_RIGHT:
      if (m.hasSelection() && !shift) {
        moveCaret(hwnd, s, m.selEnd(), false);
      } else {
        std::size_t next =
            m.caret() + ((m.caret() + 1 < m.text().size() && m.text()[m.caret()] == '\r') ? 2 : 1);
        moveCaret(hwnd, s, ctrl ? m.wordEndAfter(m.caret()) : next, shift);
      }
      break;
    case VK_HOME:
      moveCaret(hwnd, s, ctrl ? 0 : here.start, shift);
      break;
    case VK_END:
      moveCaret(hwnd, s, ctrl ? m.text().size() : here.start + here.length, shift);
      break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      if (!multiLine(hwnd)) break;
      int step = (key == VK_PRIOR || key == VK_NEXT) ? visibleLines(hwnd) : 1;
      int target =
          std::clamp(row + ((key == VK_UP || key == VK_PRIOR) ? -step : step), 0, int(rows.size()) - 1);
      const Row& to = rows[std::size_t(target)];
      moveCaret(hwnd, s, to.start + std::min(column, to.length), shift);
      break;
    }
    case VK_DELETE:
      if (shift)
        cut(hwnd, s);
      else
        change(hwnd, s, [](EditModel& e) { return e.deleteForward(), true; });
      break;
    case VK_INSERT:
      if (ctrl)
        copySelection(hwnd, s);
      else if (shift)
        paste(hwnd, s);
      break;
    default:
      break;
  }
}

void character(HWND hwnd, EditState& s, WPARAM c) {
  switch (c) {
    case 0x08:
      change(hwnd, s, [](EditModel& e) { return e.deleteBackward(), true; });
      return;
    case 0x03:
      copySelection(hwnd, s);
      return;
    case 0x16:
      paste(hwnd, s);
      return;
    case 0x18:
      cut(hwnd, s);
      return;
    case '\r':
    case '\n':
      if (multiLine(hwnd)) change(hwnd, s, [](EditModel& e) { return e.replaceSelection("\r\n"); });
      return;
    default:
      break;
  }
  if (c < 0x20 && c != '\t') return;
  if (c == '\t' && !multiLine(hwnd)) return;
  std::string text = filtered(hwnd, std::string(1, char(c)));
  change(hwnd, s, [&](EditModel& e) { return e.replaceSelection(text); });
}

void setText(HWND hwnd, EditState& s, const char* text) {
  s.model.setText(filtered(hwnd, text ? text : ""));
  s.scrollX = 0;
  s.topLine = 0;
  s.canUndo = false;
  s.modified = false;
  if (Window* w = windowFromHandle(hwnd)) w->title = s.model.text();
  notifyParent(hwnd, EN_UPDATE);
  repaint(hwnd);
  notifyParent(hwnd, EN_CHANGE);
}

LRESULT undo(HWND hwnd, EditState& s) {
  if (!s.canUndo) return FALSE;
  EditModel back = s.undo;
  change(hwnd, s, [&](EditModel& e) { return e = back, true; });
  return TRUE;
}

LRESULT editMessage(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  EditModel& m = s.model;
  switch (message) {
    case EM_GETSEL:
      return MAKELRESULT(WORD(m.selStart()), WORD(m.selEnd()));
    case EM_SETSEL: {
      WORD start = LOWORD(DWORD(lParam)), end = HIWORD(DWORD(lParam));
      if (start == 0xFFFF) {
        m.moveTo(m.caret(), false);
      } else {
        std::size_t last = end == 0xFFFF || end > m.text().size() ? m.text().size() : end;
        m.select(start, last);
      }
      showCaret(hwnd, s);
      repaint(hwnd);
      return TRUE;
    }
    case EM_REPLACESEL: {
      const char* text = LParamToPtr<const char>(lParam);
      std::string put = filtered(hwnd, text ? text : "");
      change(hwnd, s, [&](EditModel& e) { return e.replaceSelection(put); });
      return 0;
    }
    case EM_LIMITTEXT:
      m.setLimit(wParam);
      return 0;
    case EM_GETLINECOUNT:
      return m.lineCount();
    case EM_LINEINDEX: {
      int line = wParam == 0xFFFF ? m.lineOf(m.caret()) : int(wParam);
      return line < m.lineCount() ? LRESULT(m.lineStart(line)) : -1;
    }
    case EM_LINELENGTH: {
      int line = wParam == 0xFFFF ? m.lineOf(m.caret()) : m.lineOf(wParam);
      return LRESULT(m.lineLength(line));
    }
    case EM_LINEFROMCHAR:
      return m.lineOf(wParam == 0xFFFF ? m.caret() : wParam);
    case EM_GETLINE: {
      char* buffer = LParamToPtr<char>(lParam);
      if (!buffer || int(wParam) >= m.lineCount()) return 0;
      WORD size;
      std::memcpy(&size, buffer, sizeof size);
      std::string_view line = m.line(int(wParam));
      std::size_t n = std::min<std::size_t>(line.size(), size);
      std::memcpy(buffer, line.data(), n);  // not terminated, as classic
      return LRESULT(n);
    }
    case EM_GETMODIFY:
      return s.modified;
    case EM_SETMODIFY:
      s.modified = wParam != 0;
      return 0;
    case EM_SETPASSWORDCHAR:
      s.passwordChar = wParam ? char(wParam) : '*';
      repaint(hwnd);
      return 0;
    case EM_GETRECT:
      if (auto* r = LParamToPtr<RECT>(lParam)) *r = textArea(hwnd);
      return 0;
    case EM_CANUNDO:
      return s.canUndo;
    case EM_UNDO:
      return undo(hwnd, s);
    case EM_EMPTYUNDOBUFFER:
      s.canUndo = false;
      return 0;
    case EM_LINESCROLL:
      s.topLine =
          std::clamp(s.topLine + std::int16_t(LOWORD(DWORD(lParam))), 0, std::max(0, m.lineCount() - 1));
      repaint(hwnd);
      return TRUE;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The text given at creation, filtered as typed text would be.
LRESULT create(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
  LRESULT r = DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
  if (Window* w = windowFromHandle(hwnd)) {
    s.model.setText(filtered(hwnd, w->title));
    w->title = s.model.text();
  }
  return r;
}

void focus(HWND hwnd, EditState& s, bool gained) {
  s.focused = gained;
  if (!gained) {
    if (s.tracking && GetCapture() == hwnd) ReleaseCapture();
    s.tracking = false;
  }
  repaint(hwnd);
  notifyParent(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void press(HWND hwnd, EditState& s, WPARAM wParam, LPARAM lParam) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  s.tracking = true;
  SetCapture(hwnd);
  moveCaret(hwnd, s, positionAt(hwnd, s, MAKEPOINT(lParam)), (wParam & MK_SHIFT) != 0);
}

void selectWord(HWND hwnd, EditState& s, LPARAM lParam) {
  std::size_t at = positionAt(hwnd, s, MAKEPOINT(lParam));
  s.model.select(s.model.wordStartBefore(at + 1 <= s.model.text().size() ? at + 1 : at),
                 s.model.wordEndAfter(at));
  repaint(hwnd);
}

// Dragging with the button down extends the selection.
void follow(HWND hwnd, EditState& s, LPARAM lParam) {
  if (s.tracking && GetCapture() == hwnd) moveCaret(hwnd, s, positionAt(hwnd, s, MAKEPOINT(lParam)), true);
}

void buttonUp(HWND hwnd, EditState& s) {
  if (s.tracking && GetCapture() == hwnd) ReleaseCapture();
  s.tracking = false;
}

}  // namespace

LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static const ControlBasics<EditState> basics{states, paint, [](HWND h, EditState&) { repaint(h); }};
  const auto held = states().hold(hwnd);  // once per message, kept to its end
  EditState& s = *held;
  if (auto r = basicControlMessage(basics, hwnd, s, message, wParam, lParam)) return *r;
  switch (message) {
    case WM_NCCREATE:
      return create(hwnd, s, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
      setText(hwnd, s, LParamToPtr<const char>(lParam));
      return TRUE;
    case WM_ENABLE:
      repaint(hwnd);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focus(hwnd, s, message == WM_SETFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      press(hwnd, s, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      selectWord(hwnd, s, lParam);
      return 0;
    case WM_MOUSEMOVE:
      follow(hwnd, s, lParam);
      return 0;
    case WM_LBUTTONUP:
      buttonUp(hwnd, s);
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, s, wParam);
      return 0;
    case WM_CHAR:
      character(hwnd, s, wParam);
      return 0;
    case WM_CUT:
      cut(hwnd, s);
      return 0;
    case WM_COPY:
      copySelection(hwnd, s);
      return 0;
    case WM_PASTE:
      paste(hwnd, s);
      return 0;
    case WM_CLEAR:
      change(hwnd, s, [](EditModel& e) { return e.replaceSelection({}); });
      return 0;
    case WM_UNDO:
      return undo(hwnd, s);
    default:
      if (message >= EM_GETSEL && message <= EM_EMPTYUNDOBUFFER)
        return editMessage(hwnd, s, message, wParam, lParam);
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace w16::user
