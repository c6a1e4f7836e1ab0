// The film strips of Define Cycle ("Rolle"): the frames above, the program's
// steps below, each as a thumbnail between film perforations, the selected
// one framed in green.
#include "editor/animation/animation.h"
#include "editor/animation/cycle_internal.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

using namespace cycle;

namespace {

// Paints both strips with one routine and turns clicks on them into selections. paintStrip chooses
// first item, count and selection by whether the window is FrameStrip, and itemAt reverses its
// slot arithmetic, so a change to margin or gap concerns both. A click updates the shared
// selection, repaints at once and posts a command, leaving changes to the program to the dialog.
// RedrawThumbnails applies to one paint: set to 0 just before it, back to 1 after.
constexpr int FilmRows = 8;
// FILM2: a 640 x 10 band with its holes in rows 2 to 7.
constexpr int FilmStripWidth = 640, FilmStripHeight = 10, HoleTop = 2, HoleBottom = 8;
constexpr int LeftMargin = 5;
// navigate counts on the same 10 pixels when it works out a page.
constexpr int Gap = 10;

int slotPitch() { return ThumbWidth + Gap; }

// The top band skips the film's first row and the bottom band starts with it, so holes in rows 2
// to 7 land in rows 1 to 6 above and 2 to 7 below. A bitmap without a width falls back to the
// strip's, so the loop still advances.
void drawPerforation(HDC dc, int width, int height) {
  if (!FilmStripBitmap) return;
  HDC film = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(film, FilmStripBitmap);
  BITMAP info{};
  GetObject(FilmStripBitmap, sizeof info, &info);
  const int tile = info.bmWidth > 0 ? info.bmWidth : width;
  for (int x = 0; x < width; x += tile) {
    BitBlt(dc, x, 0, tile, FilmRows, film, 0, 1, SRCCOPY);
    BitBlt(dc, x, height - FilmRows, tile, FilmRows, film, 0, 0, SRCCOPY);
  }
  SelectObject(film, old);
  DeleteDC(film);
}

// The frame an item of the strip shows; -1 when it names no frame.
int itemFrame(bool frames, int item, const CycleStep* steps) {
  // A step may name a frame that does not exist; it is then shown as a plain block of the strip
  // colour.
  const int frame = frames ? item : (steps ? steps[item].frameIndex : -1);
  return frame >= 0 && frame < FrameCount && FrameBitmaps[std::size_t(frame)] ? frame : -1;
}

void paintStrip(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  const int width = client.right, height = client.bottom;
  const bool frames = hwnd == FrameStrip;

  drawPerforation(dc, width, height);
  HPALETTE oldPalette{};
  if (CurrentPalette) {
    oldPalette = SelectPalette(dc, CurrentPalette, TRUE);
    RealizePalette(dc);
  }
  HGDIOBJ oldBrush = SelectObject(dc, StripBrush);
  PatBlt(dc, 0, FilmRows, LeftMargin, ThumbHeight, PATCOPY);

  const int first = frames ? FirstVisibleFrame : FirstVisibleStep;
  const int count = frames ? FrameCount : WorkStepCount;
  const CycleStep* steps =
      (!frames && WorkSteps) ? static_cast<const CycleStep*>(GlobalLock(WorkSteps)) : nullptr;
  int x = LeftMargin;
  SetStretchBltMode(dc, COLORONCOLOR);
  for (int item = first < 0 ? 0 : first; item < count && x < width; ++item, x += slotPitch()) {
    // Skipping the thumbnails still removes the old selection frame: its lines lie in the film
    // bands, the margin and the gaps, which are repainted each time.
    if (RedrawThumbnails) {
      const int frame = itemFrame(frames, item, steps);
      if (frame >= 0) {
        SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
        StretchBlt(dc, x, FilmRows, ThumbWidth, ThumbHeight, FrameDC, 0, 0, FrameWidth, FrameHeight, SRCCOPY);
      } else {
        PatBlt(dc, x, FilmRows, ThumbWidth, ThumbHeight, PATCOPY);
      }
    }
    PatBlt(dc, x + ThumbWidth, FilmRows, Gap, ThumbHeight, PATCOPY);
  }
  if (x < width) PatBlt(dc, x, FilmRows, width - x, ThumbHeight, PATCOPY);
  if (steps) GlobalUnlock(WorkSteps);
  RedrawThumbnails = 1;

  const int selected = frames ? SelectedFrame : SelectedStep;
  if (selected >= 0) {
    // With a pitch of 100, first 3 and selected 5 this gives 205. A selection scrolled off to the
    // left comes out negative and gets no frame.
    const int sx = slotPitch() * (selected - first) + LeftMargin;
    if (sx >= 0 && sx <= width) {
      HGDIOBJ oldPen = SelectObject(dc, SelectionPen);
      // Without the hollow brush, Rectangle would fill over the thumbnail.
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, sx - 4, 5, sx + ThumbWidth + 4, ThumbHeight + 12);
      SelectObject(dc, oldPen);
    }
  }
  SelectObject(dc, oldBrush);
  if (oldPalette) SelectPalette(dc, oldPalette, TRUE);
  EndPaint(hwnd, &ps);
}

// The item under a click on a thumbnail, or -1 (gaps, margins, film).
int itemAt(HWND hwnd, int x, int y) {
  // Undoes the layout of paintStrip. With thumbnails of 90 and a pitch of 100, x = 230 leaves 25
  // within slot 2, a hit; x = 100 leaves 95, which is in a gap. The result can lie beyond the last
  // item, so callers check it.
  if (y <= 7 || y > ThumbHeight + 8 || x < LeftMargin || slotPitch() <= 0) return -1;
  if ((x - LeftMargin) % slotPitch() >= ThumbWidth) return -1;
  const int slot = (x - LeftMargin) / slotPitch();
  return (hwnd == FrameStrip ? FirstVisibleFrame : FirstVisibleStep) + slot;
}

void clicked(HWND hwnd, WPARAM keys, int x, int y) {
  const int item = itemAt(hwnd, x, y);
  if (item < 0 || !Dialog) return;
  const bool shift = (keys & MK_SHIFT) != 0;
  if (hwnd == FrameStrip) {
    if (item >= FrameCount) return;
    // Set before the command is posted, because Add takes its frame from here.
    SelectedFrame = item;
    RedrawThumbnails = 0;
    repaintStrip(hwnd);
    if (shift) PostMessage(Dialog, WM_COMMAND, IdAdd, 0);
    return;
  }
  if (WorkStepCount <= 0 || item >= WorkStepCount) return;
  if (!shift) {
    SelectedStep = item;
    RedrawThumbnails = 0;
    repaintStrip(hwnd);
    PostMessage(Dialog, WM_COMMAND, IdShowStep, 0);
  } else if (IsWindowEnabled(GetDlgItem(Dialog, IdTarget))) {
    // Shift-click names the branch target of the selected step.
    SetDlgItemInt(Dialog, IdTarget, UINT(item), FALSE);
    PostMessage(Dialog, WM_COMMAND, IdSet, 0);
  }
}

}  // namespace

// The caller owns the bitmap and deletes it when the dialog closes. A failed load also falls
// through to the drawn band.
HBITMAP cycle::makeFilmStripBitmap() {
  if (!filmHolesLost())
    if (HBITMAP film = LoadBitmap(EditorInstance, "film2")) return film;
  HDC screen = GetDC(HWND());
  HBITMAP drawn = drawFilmBand(screen, FilmStripWidth, FilmStripHeight, HoleTop, HoleBottom);
  ReleaseDC(HWND(), screen);
  return drawn;
}

// Nothing is erased, so thumbnails that are not redrawn stay on screen. UpdateWindow paints before
// returning, so the caller's RedrawThumbnails applies to this very paint.
void cycle::repaintStrip(HWND strip) {
  if (!strip) return;
  InvalidateRect(strip, nullptr, FALSE);
  UpdateWindow(strip);
}

LRESULT ROLLE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (hwnd == FrameStrip || hwnd == StepStrip) {
        paintStrip(hwnd);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (hwnd == FrameStrip || hwnd == StepStrip) {
        clicked(hwnd, wParam, std::int16_t(LOWORD(DWORD(lParam))), std::int16_t(HIWORD(DWORD(lParam))));
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
