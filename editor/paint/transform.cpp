// The Modify menu: scroll, mirror, rotate, enlarge / reduce and replace
// colour, on the current frame or on its selected area. Each saves the undo
// copy first; the pixel work reads the undo copy and writes the frame.
#include <algorithm>
#include <vector>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

// Runs one Modify command on the current frame: transformFrame fixes the target area, calls the
// operation, then refreshes the views and marks the frame modified. Scroll, mirror, rotate and
// replace colour pass a small per-pixel function to changePixels, which works on unpacked copies
// of the bitmap. Enlarge / Reduce opens the dialog GROESSE and stretches from the undo bitmap
// instead. There SelectionRect carries the area into the dialog and, after OK, the new place out
// of it.
bool haveCurrentFrame() {
  return FrameCount > 0 && CurrentFrame >= 0 && CurrentFrame < FrameCount &&
         FrameBitmaps[std::size_t(CurrentFrame)];
}

// Indexes without a check: transformFrame has already asked haveCurrentFrame.
HBITMAP currentBitmap() { return FrameBitmaps[std::size_t(CurrentFrame)]; }

// The area a command works on: the selection while "Selected Area" is
// checked, else the whole frame.
bool selectionIsTarget() {
  // The menu tick alone is not enough, because it can outlast the selection it was set for;
  // CanvasState must still say that an area is selected.
  return CanvasState == AreaSelected && MainWindow &&
         (GetMenuState(GetMenu(MainWindow), IDM_SELECTEDAREA, MF_BYCOMMAND) & MF_CHECKED);
}

FrameArea targetArea() {
  return selectionIsTarget() ? SelectionRect : FrameArea{0, 0, FrameWidth, FrameHeight};
}

// Only the part inside the frame can be read or written.
FrameArea insideFrame(FrameArea a) {
  // With a frame 32 wide, an area at left -3 with width 10 becomes left 0, right 7, width 7. An
  // area wholly outside gets width or height 0, never a negative size, and changePixels then
  // leaves the frame alone.
  const int left = std::max(a.left, 0), top = std::max(a.top, 0);
  const int right = std::min(a.left + a.width, FrameWidth), bottom = std::min(a.top + a.height, FrameHeight);
  return FrameArea{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The device values of a bitmap, one byte a pixel, to change and put back.
class Pixels {
 public:
  // Failure shows only through valid(): width_ stays 0 when the bitmap cannot be queried, is
  // empty, or has a depth other than 1, 4 or 8 bits.
  explicit Pixels(HBITMAP bitmap) : bitmap_(bitmap) {
    BITMAP info{};
    if (!GetObject(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
    if (info.bmBitsPixel != 1 && info.bmBitsPixel != 4 && info.bmBitsPixel != 8) return;
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    bits_ = info.bmBitsPixel;
    // Rows are padded, so they must be stepped by this count and not by the width: 5 pixels of 4
    // bits fill 3 bytes, yet the row takes 4.
    rowBytes_ = info.bmWidthBytes;
    packed_.resize(std::size_t(rowBytes_) * std::size_t(height_));
    // A short read makes the object invalid, so that store() cannot write a half-read picture
    // back.
    if (GetBitmapBits(bitmap, LONG(packed_.size()), packed_.data()) != LONG(packed_.size())) {
      width_ = height_ = 0;
      return;
    }
    values_.resize(std::size_t(width_) * std::size_t(height_));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) values_[index(x, y)] = unpacked(x, y);
  }

  bool valid() const { return width_ > 0; }
  BYTE at(int x, int y) const { return values_[index(x, y)]; }
  void set(int x, int y, BYTE v) { values_[index(x, y)] = v; }

  void store() {
    if (!valid()) return;
    // The loop below ORs each pixel into its byte, so the old bits must be gone first. A value
    // must fit in bits_ bits, or it would spill into the neighbouring pixel.
    std::fill(packed_.begin(), packed_.end(), BYTE(0));
    const int perByte = 8 / bits_;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x = 1
        // gives shift 0; at 1 bit, x = 0 gives shift 7.
        const int shift = 8 - bits_ * (x % perByte + 1);
        packed_[std::size_t(y) * std::size_t(rowBytes_) + std::size_t(x / perByte)] |=
            BYTE(values_[index(x, y)] << shift);
      }
    SetBitmapBits(bitmap_, DWORD(packed_.size()), packed_.data());
  }

 private:
  // No range check here: callers keep x and y inside the bitmap, which changePixels ensures by
  // clipping the area with insideFrame.
  std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }
  BYTE unpacked(int x, int y) const {
    const int perByte = 8 / bits_;
    const BYTE b = packed_[std::size_t(y) * std::size_t(rowBytes_) + std::size_t(x / perByte)];
    const int shift = 8 - bits_ * (x % perByte + 1);
    return BYTE((b >> shift) & ((1 << bits_) - 1));
  }

  HBITMAP bitmap_;
  int width_ = 0, height_ = 0, bits_ = 0, rowBytes_ = 0;
  std::vector<BYTE> packed_;
  std::vector<BYTE> values_;
};

// The device value a palette index of the frame paints.
BYTE deviceValue(int paletteIndex) {
  // Finds the value by experiment: paints one dot through the current palette and reads back its
  // raw bits. The dot is made from the screen DC because a fresh memory DC holds a monochrome
  // bitmap, and a bitmap compatible with that would be monochrome too.
  HDC screen = GetDC(HWND());
  HBITMAP dot = CreateCompatibleBitmap(screen, 1, 1);
  ReleaseDC(HWND(), screen);
  HDC dc = CreateCompatibleDC(FrameDC);
  HBITMAP old = SelectObject(dc, dot);
  HPALETTE oldPalette = CurrentPalette ? SelectPalette(dc, CurrentPalette, FALSE) : HPALETTE();
  SetPixel(dc, 0, 0, PALETTEINDEX(WORD(paletteIndex)));
  if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
  // The dot must leave the DC before its bits are read and before DeleteObject, which fails on a
  // selected bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  Pixels p(dot);
  const BYTE v = p.valid() ? p.at(0, 0) : 0;
  DeleteObject(dot);
  return v;
}

// A change of the area's device values: reads the frame as the undo copy
// holds it, writes the result into the frame.
template <class Change>
void changePixels(const FrameArea& area, Change change) {
  saveUndo(CurrentFrame);
  // Takes the frame's bitmap out of FrameDC while its bits are read and put back.
  SelectObject(FrameDC, FramePlaceholder);
  const FrameArea a = insideFrame(area);
  if (a.width <= 0 || a.height <= 0) return;
  Pixels frame(currentBitmap());
  if (!frame.valid()) return;
  // A full second copy, so a change may write in any order without reading pixels it has already
  // altered. Pixels it does not set keep their old value.
  const Pixels before = frame;
  change(a, before, frame);
  frame.store();
}

void scroll(int command, const FrameArea& area) {
  changePixels(area, [command](const FrameArea& a, const Pixels& from, Pixels& to) {
    // These are offsets to the source pixel, opposite to the way the picture moves. Scrolling left
    // reads from x + 1, so a row A B C D becomes B C D D.
    const int dx = command == IDM_SCROLLLEFT ? 1 : command == IDM_SCROLLRIGHT ? -1 : 0;
    const int dy = command == IDM_SCROLLUP ? 1 : command == IDM_SCROLLDOWN ? -1 : 0;
    // Each pixel takes its neighbour's on the side the picture comes from;
    // the row or column at that edge keeps its own.
    for (int y = a.top; y < a.top + a.height; ++y)
      for (int x = a.left; x < a.left + a.width; ++x) {
        const int sx = x + dx, sy = y + dy;
        // The limits are those of the area, not the frame, so nothing from outside a selection is
        // drawn into it.
        if (sx >= a.left && sx < a.left + a.width && sy >= a.top && sy < a.top + a.height)
          to.set(x, y, from.at(sx, sy));
      }
  });
}

void mirror(bool horizontally, const FrameArea& area) {
  changePixels(area, [horizontally](const FrameArea& a, const Pixels& from, Pixels& to) {
    for (int y = a.top; y < a.top + a.height; ++y)
      for (int x = a.left; x < a.left + a.width; ++x) {
        // Reflects within the area: with left 10 and width 5, x = 10 reads 14, x = 14 reads 10 and
        // the middle column 12 reads itself.
        const int sx = horizontally ? a.left + a.left + a.width - 1 - x : x;
        const int sy = horizontally ? y : a.top + a.top + a.height - 1 - y;
        to.set(x, y, from.at(sx, sy));
      }
  });
}

// The top-left n x n square turned a quarter; it lands in the top-right
// square (right) or the bottom-left one (left).
void rotate(bool right, const FrameArea& area) {
  // Answering No leaves before changePixels, so the undo copy stays as it was.
  if (area.width != area.height && MessageBox(MainWindow, "Area is not square! Do anyway ?", "Information",
                                              MB_YESNO | MB_ICONINFORMATION) == IDNO)
    return;
  HCURSOR previous = SetCursor(WaitCursor);
  changePixels(area, [right](const FrameArea& a, const Pixels& from, Pixels& to) {
    // Taken from the clipped area, which can be smaller than the one tested above. In an area that
    // is not square, pixels outside the target square keep their old values.
    const int n = std::min(a.width, a.height);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const BYTE v = from.at(a.left + j, a.top + i);
        // In a 3 x 3 area at 0,0 a right turn sends the pixel at (0,0) to (2,0) and the one at
        // (2,0) to (2,2). A left turn sends (0,0) to (0,2) and (2,0) to (0,0).
        if (right)
          to.set(a.left + a.width - 1 - i, a.top + j, v);
        else
          to.set(a.left + i, a.top + a.height - 1 - j, v);
      }
  });
  SetCursor(previous);
}

void replaceColour(const FrameArea& area) {
  const int chosen = runColourDialog(MainWindow, ColourMode == 256 ? "FARB256" : "FARB16", 0);
  // A negative result means that no colour was chosen; nothing has been saved or changed yet.
  if (chosen < 0) return;
  // The comparison is made in device values, so palette indexes that paint the same value cannot
  // be told apart and are replaced together.
  const BYTE from = deviceValue(CurrentColour), to = deviceValue(chosen);
  changePixels(area, [from, to](const FrameArea& a, const Pixels& before, Pixels& after) {
    for (int y = a.top; y < a.top + a.height; ++y)
      for (int x = a.left; x < a.left + a.width; ++x)
        if (before.at(x, y) == from) after.set(x, y, to);
  });
}

// ---- Enlarge / Reduce ----

constexpr int CurrentX = 501, CurrentY = 502, CurrentWidth = 504, CurrentHeight = 505;
// The three modes must stay consecutive, since CheckRadioButton clears the whole range from
// Absolute to Reduce.
constexpr int Absolute = 511, Enlarge = 512, Reduce = 513;
constexpr int NewWidth = 515, NewHeight = 516;
// Each axis has three consecutive ids, the middle one unnamed: 521, 522, 523 stand for the X
// factors 2, 3, 4, and 524 to 526 for those of Y. enableFactors, toggleFactor and factorOf all
// count on this.
constexpr int FactorX2 = 521, FactorX4 = 523, FactorY2 = 524, FactorY4 = 526;
constexpr int Centered = 531, AtLocation = 532;
constexpr int LocationX = 535, LocationY = 536;
constexpr int PasteButton = 539;

// Set by resize before the dialog opens; it only decides the window title.
bool TargetIsSelection = false;

void showNumber(HWND dialog, int id, const char* format, int value) {
  char text[32];
  wsprintf(text, sizeof text, format, value);
  SetDlgItemText(dialog, id, text);
}

void enableFactors(HWND dialog, bool on) {
  for (int id = FactorX2; id <= FactorY4; ++id) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void initResize(HWND dialog) {
  SetWindowText(dialog,
                TargetIsSelection ? "Enlarge / Reduce Selected Area" : "Enlarge / Reduce Frame Content");
  // This is the target area even when no selection exists, because resize puts it here before
  // opening the dialog.
  const FrameArea& a = SelectionRect;
  showNumber(dialog, CurrentX, "X:   %d", a.left);
  showNumber(dialog, CurrentY, "Y:   %d", a.top);
  showNumber(dialog, CurrentWidth, "X:   %d", a.width);
  showNumber(dialog, CurrentHeight, "Y:   %d", a.height);
  SetDlgItemInt(dialog, LocationX, UINT(a.left), TRUE);
  SetDlgItemInt(dialog, LocationY, UINT(a.top), TRUE);
  SetDlgItemInt(dialog, NewWidth, UINT(a.width), FALSE);
  SetDlgItemInt(dialog, NewHeight, UINT(a.height), FALSE);
  CheckRadioButton(dialog, Absolute, Reduce, Enlarge);
  CheckRadioButton(dialog, FactorX2, FactorX4, FactorX2);
  CheckRadioButton(dialog, FactorY2, FactorY4, FactorY2);
  CheckRadioButton(dialog, Centered, AtLocation, Centered);
  enableFactors(dialog, true);
}

// Clicking the checked factor clears its group: factor 1.
void toggleFactor(HWND dialog, int id) {
  // Id 525, for example, is above FactorX4, so its group starts at 524 and runs to 526.
  const int first = id <= FactorX4 ? FactorX2 : FactorY2;
  if (IsDlgButtonChecked(dialog, id))
    for (int k = first; k < first + 3; ++k) CheckDlgButton(dialog, k, 0);
  else
    CheckRadioButton(dialog, first, first + 2, id);
}

int factorOf(HWND dialog, int first) {
  // The first checked button gives its position plus 2; a group with none checked leaves that axis
  // at its size.
  for (int k = 0; k < 3; ++k)
    if (IsDlgButtonChecked(dialog, first + k)) return k + 2;
  return 1;
}

bool readNumber(HWND dialog, int id, bool isSigned, int low, int high, int& value) {
  BOOL ok = FALSE;
  const UINT raw = GetDlgItemInt(dialog, id, &ok, isSigned ? TRUE : FALSE);
  // Signed input is cut to 16 bits and sign-extended, so a raw 0xFFFB reads as -5. The value is
  // stored even when the result is false, so callers must test the result.
  value = isSigned ? int(short(WORD(raw))) : int(raw);
  return ok && value >= low && value <= high;
}

// The place as asked for, not yet clipped: x and y may be negative and the size may exceed the
// frame.
struct NewPlace {
  int x = 0, y = 0, width = 0, height = 0;
};

// The new size and place as the dialog says; false (with a beep) when a
// field is not a number in its range.
bool readNewPlace(HWND dialog, NewPlace& p) {
  const FrameArea& a = SelectionRect;
  bool ok = true;
  if (IsDlgButtonChecked(dialog, Absolute)) {
    // The call stands before "&& ok" so that each field is still read after an earlier one has
    // failed.
    ok = readNumber(dialog, NewWidth, false, 1, 1024, p.width) && ok;
    ok = readNumber(dialog, NewHeight, false, 1, 760, p.height) && ok;
  } else {
    const int fx = factorOf(dialog, FactorX2), fy = factorOf(dialog, FactorY2);
    const bool enlarge = IsDlgButtonChecked(dialog, Enlarge);
    // Reducing drops the remainder: a width of 50 by factor 4 gives 12.
    p.width = enlarge ? a.width * fx : a.width / fx;
    p.height = enlarge ? a.height * fy : a.height / fy;
  }
  if (IsDlgButtonChecked(dialog, AtLocation)) {
    ok = readNumber(dialog, LocationX, true, -FrameWidth, FrameWidth, p.x) && ok;
    ok = readNumber(dialog, LocationY, true, -FrameHeight, FrameHeight, p.y) && ok;
  } else {
    // Keeps the middle of the area in place: left 10, width 20 and a new width of 40 give 10 + 10
    // - 20 = 0.
    p.x = a.left + a.width / 2 - p.width / 2;
    p.y = a.top + a.height / 2 - p.height / 2;
  }
  if (!ok) MessageBeep(0);
  return ok;
}

void stretchArea(HDC to, const NewPlace& p, HDC from, const FrameArea& a) {
  // COLORONCOLOR drops surplus rows and columns instead of merging them, so shrinking does not mix
  // colour values. The old mode is put back because these DCs are shared.
  const int oldMode = SetStretchBltMode(to, COLORONCOLOR);
  StretchBlt(to, p.x, p.y, p.width, p.height, from, a.left, a.top, a.width, a.height, SRCCOPY);
  SetStretchBltMode(to, oldMode);
}

void applyResize(HWND dialog, NewPlace p) {
  // A copy, not a reference: SelectionRect is overwritten further down.
  const FrameArea a = SelectionRect;
  SelectObject(FrameDC, currentBitmap());
  saveUndo(CurrentFrame);
  // Both bitmaps are selected again here, so the stretch does not depend on what saveUndo left in
  // the DCs.
  SelectObject(FrameDC, currentBitmap());
  SelectObject(UndoDC, UndoBitmap);
  // Reading from the undo copy lets source and target overlap. The unclipped place is passed on
  // purpose, since clipping it first would change the scale.
  stretchArea(FrameDC, p, UndoDC, a);
  // From here on only the selection is trimmed to the frame. The negative side comes first, as it
  // changes the width the right-edge test uses: x = -10 with width 40 becomes x = 0 with width 30.
  if (p.x < 0) {
    p.width += p.x;
    p.x = 0;
  }
  if (p.y < 0) {
    p.height += p.y;
    p.y = 0;
  }
  if (p.x + p.width > FrameWidth) p.width = FrameWidth - p.x;
  if (p.y + p.height > FrameHeight) p.height = FrameHeight - p.y;
  SelectionRect = FrameArea{p.x, p.y, p.width, p.height};
  StartPoint = POINT{p.x, p.y};
  // The end point is inclusive: x = 4 with width 8 ends at 11.
  EndPoint = POINT{p.x + p.width - 1, p.y + p.height - 1};
  EndDialog(dialog, 1);
}

// Puts a scaled copy of the area on the clipboard and starts placing it; the frame itself is not
// changed. If the clipboard cannot be opened, the dialog stays open.
void pasteResized(HWND dialog, const NewPlace& p) {
  if (!OpenClipboard(MainWindow)) {
    MessageBox(dialog, "Clipboard not available", "ERROR", MB_OK);
    return;
  }
  EmptyClipboard();
  HDC screen = GetDC(HWND());
  HBITMAP copy = CreateCompatibleBitmap(screen, p.width, p.height);
  ReleaseDC(HWND(), screen);
  if (copy) {
    SelectObject(FrameDC, currentBitmap());
    // UndoDC is borrowed as the drawing target. The copy has to be out of it again before the
    // clipboard receives it.
    SelectObject(UndoDC, copy);
    const FrameArea& a = SelectionRect;
    stretchArea(UndoDC, NewPlace{0, 0, p.width, p.height}, FrameDC, a);
    SelectObject(UndoDC, UndoBitmap ? UndoBitmap : ScratchPlaceholder);
    // On success the clipboard owns the bitmap and it must not be deleted here. On failure it is
    // still ours, and clearing the handle also skips the placement below.
    if (!SetClipboardData(CF_BITMAP, copy)) {
      DeleteObject(copy);
      copy = HBITMAP();
    }
  }
  CloseClipboard();
  // Placed at its full size, which may exceed the frame.
  if (copy) startPastePlacement(p.width, p.height);
  // Result 0 makes resize restore SelectionRect and transformFrame return without marking the
  // frame modified.
  EndDialog(dialog, 0);
}

// True when OK changed the frame; Cancel and "Paste..." leave the selection
// as it was.
bool resize(const FrameArea& area) {
  const FrameArea saved = SelectionRect;
  TargetIsSelection = selectionIsTarget();
  // The dialog's functions read and write the area through SelectionRect, so the real selection is
  // set aside for the time being.
  SelectionRect = area;
  if (DialogBox(EditorInstance, "GROESSE", MainWindow, GROESSE) == 1) return true;
  SelectionRect = saved;
  return false;
}

}  // namespace

BOOL GROESSE(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      initResize(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = int(wParam);
      switch (id) {
        case Absolute:
        case Enlarge:
        case Reduce:
          enableFactors(dialog, id != Absolute);
          return TRUE;
        case FactorX2:
        case FactorX2 + 1:
        case FactorX4:
        case FactorY2:
        case FactorY2 + 1:
        case FactorY4:
          toggleFactor(dialog, id);
          return TRUE;
        case IDOK:
        case PasteButton: {
          NewPlace p;
          // A refused entry counts as handled, and the dialog stays open for correction.
          if (!readNewPlace(dialog, p)) return TRUE;
          if (id == IDOK)
            applyResize(dialog, p);
          else
            pasteResized(dialog, p);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(dialog, 2);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

void transformFrame(int command) {
  if (!haveCurrentFrame()) return;
  // Read once before the command runs, since Enlarge / Reduce replaces SelectionRect.
  const FrameArea area = targetArea();
  switch (command) {
    case IDM_SCROLLUP:
    case IDM_SCROLLDOWN:
    case IDM_SCROLLLEFT:
    case IDM_SCROLLRIGHT:
      scroll(command, area);
      break;
    case IDM_MIRRORH:
    case IDM_MIRRORV:
      mirror(command == IDM_MIRRORH, area);
      break;
    case IDM_ROTATERIGHT:
    case IDM_ROTATELEFT:
      rotate(command == IDM_ROTATERIGHT, area);
      break;
    case IDM_REPLACECOLOUR:
      replaceColour(area);
      break;
    case IDM_ENLARGE:
      if (!resize(area)) return;
      break;
    default:
      return;
  }
  refreshAfterEdit(1);
  markFrameModified();
}
