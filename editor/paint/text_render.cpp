// The text tool in the canvas: its press runs the TEXT dialog, and the text
// it leaves is drawn into the current frame, line by line, with the frame's
// number put into each short line.
#include <cstring>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

HFONT TextFont;
int TextAlignX = 0;
int TextAlignY = 0;
int CharSpacing = 0;
int TextColour = 0;
HGLOBAL TextBlock;

namespace {

// The formatted line being drawn.
char LineBuffer[TextLineBufferSize];

// Appends to a fixed buffer, never past size - 1 characters.
struct BoundedOut {
  char* out;
  int size;
  int used = 0;
  void put(const char* text, int count) {
    for (int i = 0; i < count && used + 1 < size; ++i) out[used++] = text[i];
  }
};

// Length of the "%d" form starting at line[at] (a '%'), or 0 when the
// characters there are not one.
int numberFormLength(const char* line, int length, int at) {
  int i = at + 1;
  while (i < length && (line[i] == '-' || line[i] == '0' || line[i] == '#')) ++i;
  // Two digits of width and of precision say all a frame number needs.
  for (int digits = 0; i < length && digits < 2 && line[i] >= '0' && line[i] <= '9'; ++digits) ++i;
  if (i < length && line[i] == '.') {
    ++i;
    for (int digits = 0; i < length && digits < 2 && line[i] >= '0' && line[i] <= '9'; ++digits) ++i;
  }
  if (i < length && line[i] == 'l') ++i;
  return i < length && line[i] == 'd' ? i + 1 - at : 0;
}

UINT alignmentFlags() {
  static constexpr UINT Horizontal[3] = {TA_LEFT, TA_CENTER, TA_RIGHT};
  static constexpr UINT Vertical[3] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
  const UINT h = TextAlignX >= 0 && TextAlignX <= 2 ? Horizontal[TextAlignX] : TA_LEFT;
  const UINT v = TextAlignY >= 0 && TextAlignY <= 2 ? Vertical[TextAlignY] : TA_TOP;
  return h | v;
}

void drawLines(const char* text, int length) {
  int y = MousePixel.y;
  const int step = HIWORD(GetTextExtent(FrameDC, "X", 1));
  for (int start = 0; start < length;) {
    int end = start;
    while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
    const int count = end - start;
    if (count > MaxFormattedLine) {
      TextOut(FrameDC, MousePixel.x, y, text + start, count);
    } else if (count > 0) {
      const int n = formatTextLine(text + start, count, CurrentFrame, LineBuffer, int(sizeof LineBuffer));
      TextOut(FrameDC, MousePixel.x, y, LineBuffer, n);
    }
    y += step;
    // A line ends at CR LF (or a lone CR or LF from pasted text).
    if (end < length && text[end] == '\r') ++end;
    if (end < length && text[end] == '\n') ++end;
    start = end;
  }
}

}  // namespace

int formatTextLine(const char* line, int length, int number, char* out, int size) {
  if (!out || size <= 0) return 0;
  BoundedOut o{out, size};
  bool numberUsed = false;
  for (int i = 0; i < length && line[i] != '\0';) {
    if (line[i] != '%') {
      o.put(line + i, 1);
      ++i;
      continue;
    }
    if (i + 1 < length && line[i + 1] == '%') {
      o.put("%", 1);
      i += 2;
      continue;
    }
    const int form = numberUsed ? 0 : numberFormLength(line, length, i);
    if (form == 0) {
      o.put(line + i, 1);
      ++i;
      continue;
    }
    // The form is now known to hold only flags, digits and 'd', so the
    // checked formatter can take it with the one number.
    char spec[16] = "";
    std::memcpy(spec, line + i, std::size_t(form));
    char digits[TextLineBufferSize];
    const int n = wsprintf(digits, sizeof digits, spec, number);
    o.put(digits, n);
    numberUsed = true;
    i += form;
  }
  out[o.used] = '\0';
  return o.used;
}

void deleteTextFont() {
  if (!TextFont) return;
  if (FrameDC) SelectObject(FrameDC, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  DeleteObject(TextFont);
  TextFont = HFONT();
}

void drawTextBlock(HWND canvas, HFONT font) {
  deleteTextFont();
  TextFont = font;
  SelectObject(FrameDC, TextFont);
  if (!TextBlock) {
    InvalidateRect(canvas, nullptr, FALSE);  // takes the centre cross away
    return;
  }
  SelectObject(FrameDC, FrameBitmaps[std::size_t(CurrentFrame)]);
  SetTextCharacterExtra(FrameDC, CharSpacing);
  SetTextAlign(FrameDC, alignmentFlags());
  SetBkMode(FrameDC, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(FrameDC, PALETTEINDEX(WORD(TextColour)));
  if (const char* text = static_cast<const char*>(GlobalLock(TextBlock))) {
    // The block is zero-filled past the text: its end is the first zero
    // within the block.
    const int length = int(strnlen(text, GlobalSize(TextBlock)));
    drawLines(text, length);
    GlobalUnlock(TextBlock);
  }
  GlobalFree(TextBlock);
  TextBlock = HGLOBAL();
  SetTextColor(FrameDC, oldColour);
  refreshAfterEdit(1);
  markFrameModified();
}

void textPress(HWND canvas) {
  TextColour = CurrentColour;
  HDC dc = GetDC(canvas);
  drawCentreCross(dc, 1);
  ReleaseDC(canvas, dc);
  const int result = DialogBox(EditorInstance, "TEXT", canvas, TEXT);
  if (result > 0) {
    drawTextBlock(canvas, HFONT(WORD(result)));
  } else {
    if (TextBlock) TextBlock = GlobalFree(TextBlock);
    InvalidateRect(canvas, nullptr, FALSE);
  }
}
