// The actual-size view "Show" (SHOWBM): every frame at 1:1 between two
// perforated film bands, the current one framed in green; clicks choose a
// frame, centre the canvas, or name the target of a pending swap or move.
#include <algorithm>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

// Strip coordinates run unscrolled from the left end of the frame row; subtracting StripScroll
// gives the client x. layoutView fills StripX, and painting and clicks both read it, so it must be
// laid out again when the frame count or width changes.
int StripTop = 16;
int StripScroll = 0;
int StripExtent = 0;
// Client x of the current frame's left edge as last painted, or NotInView when that paint did not
// draw it.
int FrameViewX = NotInView;
std::array<int, FrameCapacityLimit> StripX{};

namespace {

constexpr int FilmWidth = 554;
constexpr int FilmHeight = 20;
constexpr COLORREF Olive = RGB(128, 128, 0);
// The widest piece of band one copy takes: whole periods that still fit
// after the largest column offset.
constexpr int BandPiece = (FilmWidth - FilmPeriod) / FilmPeriod * FilmPeriod;

HDC FilmDC;
HBITMAP DrawnFilm;  // the band drawn here when FILM was not loaded or cannot show its holes

int clientWidth(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.right;
}

void layoutView(HWND hwnd) {
  SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
  SetScrollPos(hwnd, SB_VERT, 0, FALSE);
  StripTop = 16;
  for (int i = 0; i < FrameCount; ++i) StripX[std::size_t(i)] = StripLeft + i * (FrameWidth + StripGap);
  const int width = clientWidth(hwnd);
  StripExtent = FrameCount > 0 ? StripX[std::size_t(FrameCount - 1)] + StripGap : StripGap;
  // A frame wider than the view needs extra range to bring its right edge in: width 300 and
  // FrameWidth 400 add 105.
  if (FrameWidth > width - 5) StripExtent += FrameWidth + 5 - width;
  SetScrollRange(hwnd, SB_HORZ, 0, StripExtent, TRUE);
  // Made once per window life, so a repeated WM_CREATE only lays the strip out again.
  if (!FilmDC) {
    HDC screen = GetDC(HWND());
    FilmDC = CreateCompatibleDC(screen);
    if (!FilmBitmap || filmHolesLost()) DrawnFilm = drawFilmBand(screen, FilmWidth, FilmHeight, 6, 15);
    ReleaseDC(HWND(), screen);
  }
}

// A band of the film across the whole width at row y, from film row `from`.
void band(HDC dc, int width, int y, int from, int rows) {
  // The holes move with the frames. Each piece spans whole periods, so the same offset fits every
  // piece and the joins do not show.
  const int offset = StripScroll % FilmPeriod;
  for (int x = 0; x < width; x += BandPiece)
    BitBlt(dc, x, y, std::min(BandPiece, width - x), rows, FilmDC, offset, from, SRCCOPY);
}

void paintView(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const int width = clientWidth(hwnd);
  HBRUSH olive = CreateSolidBrush(Olive);
  HBRUSH oldBrush = SelectObject(dc, olive);
  HBITMAP film = DrawnFilm ? DrawnFilm : FilmBitmap;
  // Selected for this paint only: a bitmap can be in just one DC at a time and cannot be deleted
  // while selected.
  HBITMAP oldFilm = film ? SelectObject(FilmDC, film) : HBITMAP();
  if (film) {
    band(dc, width, 0, 4, 16);
    band(dc, width, StripTop + FrameHeight, 0, 18);
  }

  FrameViewX = NotInView;
  // The client x up to which the picture row is painted. Only the gaps get the olive brush, so
  // pictures are not painted over first and do not flicker.
  int end = 0;
  if (FrameCount > 0) {
    // Frames that end left of the view cannot show: start at the first that may.
    const int pitch = FrameWidth + StripGap;
    // Supposing StripLeft 10, FrameWidth 100 and pitch 110, scroll 450 gives 340 / 110 = 3. Frame
    // 3 ends at 440, so the test in the loop still skips it.
    int i = std::max(0, (StripScroll - StripLeft - FrameWidth) / pitch);
    for (; i < FrameCount && StripX[std::size_t(i)] < StripScroll + width; ++i) {
      const int x = StripX[std::size_t(i)];
      if (x + FrameWidth < StripScroll || !FrameBitmaps[std::size_t(i)]) continue;
      const int viewX = x - StripScroll;
      if (viewX > end) PatBlt(dc, end, StripTop, viewX - end, FrameHeight, PATCOPY);
      SelectObject(FrameDC, FrameBitmaps[std::size_t(i)]);
      BitBlt(dc, viewX, StripTop, FrameWidth, FrameHeight, FrameDC, 0, 0, SRCCOPY);
      end = viewX + FrameWidth;
      if (i == CurrentFrame) FrameViewX = viewX;
    }
  }
  if (end < width) PatBlt(dc, end, StripTop, width - end, FrameHeight, PATCOPY);

  if (FrameViewX < NotInView) {
    HPEN green = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HPEN oldPen = SelectObject(dc, green);
    // The hollow brush keeps Rectangle from filling the picture, and it also takes olive out of
    // the DC.
    SelectObject(dc, handle_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(dc, FrameViewX - 3, StripTop - 2, FrameViewX + FrameWidth + 3, StripTop + FrameHeight + 2);
    SelectObject(dc, oldPen);
    DeleteObject(green);
  }
  SelectObject(dc, oldBrush);
  DeleteObject(olive);
  if (film) SelectObject(FilmDC, oldFilm);
  EndPaint(hwnd, &ps);
  // The bar follows StripScroll here, so code that changes StripScroll only has to invalidate the
  // window.
  SetScrollPos(hwnd, SB_HORZ, StripScroll, TRUE);
  SetScrollPos(hwnd, SB_VERT, 0, TRUE);
}

void scrollView(HWND hwnd, WPARAM code, LPARAM lParam) {
  const int line = FrameWidth / 8, page = FrameWidth / 2;
  int pos = StripScroll;
  switch (code) {
    case SB_LINEUP:
      pos = pos > line ? pos - line : 0;
      break;
    case SB_LINEDOWN:
      pos = pos + line < StripExtent ? pos + line : StripExtent;
      break;
    case SB_PAGEUP:
      pos = pos > page ? pos - page : 0;
      break;
    case SB_PAGEDOWN:
      pos = pos + page < StripExtent ? pos + page : StripExtent;
      break;
    case SB_THUMBPOSITION:
      // The outer max keeps the upper bound from falling below 0, which std::clamp does not allow.
      pos = std::clamp(int(std::int16_t(LOWORD(DWORD(lParam)))), 0, std::max(0, StripExtent));
      break;
    case SB_TOP:
      pos = 0;
      break;
    case SB_BOTTOM:
      // Unless the frames are wider than the view, this puts the last frame's left edge at client
      // x 0.
      pos = std::max(0, StripExtent - StripGap);
      break;
    // SB_THUMBTRACK ends here too, so the strip moves when the thumb is released, not during the
    // drag.
    default:
      return;
  }
  if (pos == StripScroll) return;
  StripScroll = pos;
  InvalidateRect(hwnd, nullptr, FALSE);
}

bool inPictureRows(int y) { return StripTop < y && y < StripTop + FrameHeight; }

// Takes frame pixels. With CanvasMaxWidth 400 and Zoom 4, 100 pixels show, so x = 120 scrolls to
// 70 if ScrollMaxX allows. The changed scroll position makes paintCanvas rebuild the back buffer.
void centreCanvasOn(int x, int y) {
  ScrollX = std::clamp(x - (CanvasMaxWidth / Zoom) / 2, 0, std::max(0, ScrollMaxX));
  ScrollY = std::clamp(y - (CanvasMaxHeight / Zoom) / 2, 0, std::max(0, ScrollMaxY));
  if (CanvasHScroll) SetScrollPos(CanvasHScroll, SB_CTL, ScrollX, TRUE);
  if (CanvasVScroll) SetScrollPos(CanvasVScroll, SB_CTL, ScrollY, TRUE);
  if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
}

void clicked(WPARAM keys, LPARAM lParam, bool right) {
  const int x = std::int16_t(LOWORD(DWORD(lParam))), y = std::int16_t(HIWORD(DWORD(lParam)));
  if (!inPictureRows(y) || FrameCount == 0) return;
  const int s = x + StripScroll;
  const int i = (s - StripLeft) / (FrameWidth + StripGap);
  if (i < 0 || i >= FrameCount) return;
  const int left = StripX[std::size_t(i)];
  // The division also counts the gap after a frame, and truncation gives 0 just left of the first
  // one; this test rejects both.
  if (!(left < s && s < left + FrameWidth)) return;
  if (keys & MK_SHIFT) return;
  if (PendingFrameMove && i != CurrentFrame) {
    // PendingFrameMove tells a swap from a move, so it is cleared only after the call. A click on
    // the current frame leaves it waiting.
    completeFrameMove(i);
    PendingFrameMove = 0;
  }
  // The step is worked out after the swap or move, from whatever CurrentFrame is by then, so that
  // it ends on frame i.
  stepFrame(i - CurrentFrame);
  if (right) centreCanvasOn(s - StripX[std::size_t(i)], y - StripTop);
}

}  // namespace

LRESULT SHOWBM(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      layoutView(hwnd);
      return 0;
    case WM_DESTROY:
      // FilmBitmap is not released here, as this view only borrows it. The nulled handles let a
      // later WM_CREATE build new ones.
      if (FilmDC) DeleteDC(FilmDC);
      if (DrawnFilm) DeleteObject(DrawnFilm);
      FilmDC = nullptr;
      DrawnFilm = nullptr;
      return 0;
    case WM_PAINT:
      paintView(hwnd);
      return 0;
    case WM_SETCURSOR: {
      // Borders and scroll bars go to DefWindowProc, which sets their own cursors.
      if (LOWORD(DWORD(lParam)) != HTCLIENT) break;
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hwnd, &p);
      SetCursor(PendingFrameMove && inPictureRows(p.y) && SwapCursor ? SwapCursor
                                                                     : LoadCursor(HINSTANCE(), IDC_ARROW));
      return TRUE;
    }
    case WM_HSCROLL:
      scrollView(hwnd, wParam, lParam);
      return 0;
    case WM_VSCROLL:
      return 0;
    case WM_LBUTTONDOWN:
      clicked(wParam, lParam, false);
      return 0;
    case WM_RBUTTONDOWN:
      clicked(wParam, lParam, true);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
