// The main window "Animator": creation with its children, painting, sizing,
// the canvas's scroll bars and arrow keys, palette and menu messages, end.
#include <algorithm>
#include <cstring>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {
// Runs the main window from creation to quit. HAUPTFKT receives the messages and hands the larger
// ones to helpers: createMain builds the memory DCs, bitmaps, brushes and child windows, sizeMain
// sets the layout globals and has the views rebuilt from them, and destroyMain releases what was
// built. The helpers share the shell's globals instead of passing state. The DC states saved here
// are written by createMain and restored by destroyMain, so that the bitmaps leave their DCs
// before they are deleted.
int FrameDCState = 0;
int BackBufferDCState = 0;
int ButtonDCState = 0;
WNDPROC StatusLineProc = nullptr;

HMENU menuBar() { return MainWindow ? GetMenu(MainWindow) : HMENU(); }

// The status line paints only through showStatus, so it is redrawn whole
// whenever a part of it is uncovered. showStatus leaves its top row and left
// column alone; the main window clips its children and cannot paint them, so
// they get the main window's grey here instead of what covered them last.
LRESULT STATUSLINE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(HDC(wParam), &r, handle_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    return 1;
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // The empty BeginPaint and EndPaint pair erases the background and validates the region;
    // without it WM_PAINT would keep coming. showStatus has to follow it, or the grey would cover
    // the text.
    BeginPaint(hwnd, &paint);
    EndPaint(hwnd, &paint);
    showStatus(0, CurrentFrame, 0);
    return 0;
  }
  return CallWindowProc(StatusLineProc, hwnd, message, wParam, lParam);
}

HWND child(const char* className, DWORD style, int x, int y, int width, int height, HWND parent, WORD id) {
  // For a child window the menu argument carries the id, which comes back in WM_COMMAND and
  // WM_DRAWITEM.
  return CreateWindow(className, "", WS_CHILD | style, x, y, width, height, parent, HMENU(id), EditorInstance,
                      nullptr);
}

// Both bars start hidden, without WS_VISIBLE. rebuildCanvasSurfaces makes them again at the same
// places, so a change of position or style belongs in both.
void createScrollBars(HWND hwnd) {
  CanvasHScroll = child("SCROLLBAR", SBS_HORZ | SBS_TOPALIGN, CanvasX, 48, CanvasMaxWidth,
                        GetSystemMetrics(SM_CYHSCROLL), hwnd, 0);
  CanvasVScroll = child("SCROLLBAR", SBS_VERT | SBS_LEFTALIGN, 56, CanvasY, GetSystemMetrics(SM_CXVSCROLL),
                        CanvasMaxHeight, hwnd, 0);
}

HBITMAP newBackBuffer() {
  // The bitmap is made compatible with the screen, not with BackBufferDC: a fresh memory DC holds
  // a monochrome bitmap, and one made to match it would have no colours.
  HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(display, CanvasMaxWidth, CanvasMaxHeight);
  DeleteDC(display);
  return bitmap;
}

LRESULT createMain(HWND hwnd) {
  // CreateWindow has not returned yet, so the handle is stored here for code that reads MainWindow
  // during creation.
  MainWindow = hwnd;
  ButtonDC = CreateCompatibleDC(nullptr);
  BackBufferDC = CreateCompatibleDC(nullptr);
  // The states are saved before anything is selected, so RestoreDC at the end puts the DCs' first
  // bitmaps back. FrameDC must exist by now.
  ButtonDCState = SaveDC(ButtonDC);
  BackBufferDCState = SaveDC(BackBufferDC);
  FrameDCState = SaveDC(FrameDC);
  {
    HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    BackBufferPlaceholder = CreateCompatibleBitmap(display, 8, 8);
    DeleteDC(display);
  }
  SelectObject(BackBufferDC, BackBufferPlaceholder);

  // Any depth other than 2 or 256 counts as 16 colours. The colour bar has 16 cells in 256 colours
  // too.
  ColourMode = DisplayColours == 2 ? 2 : DisplayColours == 256 ? 256 : 16;
  ColourBarCells = DisplayColours == 2 ? 2 : 16;

  BackBuffer = newBackBuffer();
  SelectObject(BackBufferDC, BackBuffer);
  GridBrush4 = GridBitmap4 ? CreatePatternBrush(GridBitmap4) : HBRUSH();
  GridBrush8 = GridBitmap8 ? CreatePatternBrush(GridBitmap8) : HBRUSH();
  WhiteBrush = handle_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  // GridBrush only borrows one of the two brushes, here the one for the starting Zoom of 8, and
  // must not be deleted on its own.
  GridBrush = GridBrush8;

  Sequence.buildInMemory = 1;
  Sequence.sequenceSaved = 1;
  Sequence.sequenceDefined = 0;
  std::strcpy(SequenceFileName, "NONAME.ANS");
  Zoom = 8;
  ZoomIndex = 2;
  DrawTool = ToolPoint;
  CurrentColour = 0;

  const DWORD ownerDrawn = WS_VISIBLE | BS_OWNERDRAW;
  // Button widths are ButtonCells times ButtonCellWidth: 3 * 30 = 90, 30, 30 and 9 * 30 = 270. A
  // change of either constant needs these positions changed as well.
  ZoomButton = child("BUTTON", ownerDrawn, 5, 6, 90, ButtonHeight, hwnd, ZoomButtonId);
  PreviousButton = child("BUTTON", ownerDrawn, 105, 6, 30, ButtonHeight, hwnd, PreviousButtonId);
  NextButton = child("BUTTON", ownerDrawn, 135, 6, 30, ButtonHeight, hwnd, NextButtonId);
  ToolButton = child("BUTTON", ownerDrawn, 175, 6, 270, ButtonHeight, hwnd, ToolButtonId);
  ActualView = child(ActualViewClassName, WS_VSCROLL | WS_HSCROLL, ActualViewX, CanvasY, ActualViewWidth,
                     GetSystemMetrics(SM_CYHSCROLL) + FrameHeight + 32, hwnd, 0);
  createScrollBars(hwnd);
  CanvasWindow =
      child(CanvasClassName, WS_CLIPCHILDREN, CanvasX, CanvasY, CanvasMaxWidth, CanvasMaxHeight, hwnd, 0);
  // The 78 is CanvasY plus a gap of 6, so a canvas 280 high puts the status line at 358.
  // rebuildCanvasSurfaces uses the same sum.
  StatusLine = child("STATIC", SS_USERITEM, CanvasX, CanvasMaxHeight + 78, CanvasMaxWidth, CellSize + 10,
                     hwnd, StatusLineId);
  if (StatusLine) {
    // The old procedure is stored before STATUSLINE is installed, because STATUSLINE passes on to
    // it whatever it does not handle itself. If it cannot be read, the control stays as it is.
    StatusLineProc = reinterpret_cast<WNDPROC>(LParamToPtrRaw(GetWindowLong(StatusLine, GWL_WNDPROC)));
    if (StatusLineProc)
      SetWindowLong(StatusLine, GWL_WNDPROC, PtrToLParam(reinterpret_cast<const void*>(STATUSLINE)));
  }
  ColourBar = child(ColourBarClassName, WS_VISIBLE, 4, 50, 48, CellSize * ColourBarCells + 25, hwnd, 0);

  // Asking with FALSE gives this window its own copy of the system menu, which can then be
  // changed. The added item reports through WM_SYSCOMMAND, not WM_COMMAND.
  HMENU system = GetSystemMenu(hwnd, FALSE);
  AppendMenu(system, MF_STRING | MF_GRAYED, IDM_RUN, "Run Animation...");

  EllipseCenterOnPoint = 1;
  SpraySize = 1;
  GridOn = 1;
  refreshMenus(1);
  CheckMenuItem(GetMenu(hwnd), IDM_GRID, MF_BYCOMMAND | MF_CHECKED);

  // Posted, not sent, so the command waits until creation is over and messages are being fetched.
  PostMessage(hwnd, WM_COMMAND, IDM_STARTUPABOUT, 0);
  return 0;
}

// Releases in the reverse sense of createMain: each DC is restored first, which frees the bitmaps
// selected into it, and only then are DC and bitmaps deleted. WhiteBrush is a stock object and is
// left alone.
void destroyMain(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  SelectPalette(dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  ReleaseDC(hwnd, dc);
  clearFrameStore();
  // FrameDC was only borrowed from start-up, so it is restored here but not deleted.
  if (FrameDC) RestoreDC(FrameDC, FrameDCState);
  RestoreDC(BackBufferDC, BackBufferDCState);
  DeleteDC(BackBufferDC);
  if (BackBuffer) DeleteObject(BackBuffer);
  if (BackBufferPlaceholder) DeleteObject(BackBufferPlaceholder);
  if (GridBrush4) DeleteObject(GridBrush4);
  if (GridBrush8) DeleteObject(GridBrush8);
  if (GridBitmap4) DeleteObject(GridBitmap4);
  if (GridBitmap8) DeleteObject(GridBitmap8);
  RestoreDC(ButtonDC, ButtonDCState);
  DeleteDC(ButtonDC);
  for (int n = 0; n < 4; ++n) {
    if (PressedFaces[n]) DeleteObject(PressedFaces[n]);
    if (ReleasedFaces[n]) DeleteObject(ReleasedFaces[n]);
    PressedFaces[n] = ReleasedFaces[n] = nullptr;
  }
  if (FilmBitmap) DeleteObject(FilmBitmap);
  // What the paint editor keeps for the whole run.
  deleteColourTools();
  deleteTextFont();
  if (RubberPen) DeleteObject(RubberPen);
  RubberPen = nullptr;
  // The handles are cleared so that the null tests elsewhere hold once the window is gone, and
  // nothing is deleted twice.
  BackBufferDC = ButtonDC = nullptr;
  BackBuffer = BackBufferPlaceholder = GridBitmap4 = GridBitmap8 = FilmBitmap = nullptr;
  GridBrush4 = GridBrush8 = GridBrush = nullptr;
  MainWindow = ZoomButton = PreviousButton = NextButton = ToolButton = nullptr;
  ActualView = CanvasHScroll = CanvasVScroll = CanvasWindow = StatusLine = ColourBar = nullptr;
  ViewsShown = 0;
  PostQuitMessage(0);
}

void paintMain(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, white);
  MoveTo(dc, 0, 0);
  LineTo(dc, client.right, 0);
  // A black line at 41 over a white one at 42 makes a groove below the buttons, which end at 6 +
  // 29 = 35.
  MoveTo(dc, 0, 42);
  LineTo(dc, client.right, 42);
  SelectObject(dc, black);
  MoveTo(dc, 0, 41);
  LineTo(dc, client.right, 41);
  // The old pen goes back in before the two pens are deleted, since a selected pen cannot be.
  SelectObject(dc, old);
  DeleteObject(white);
  DeleteObject(black);
  EndPaint(hwnd, &paint);
  showStatus(0, CurrentFrame, 0);
}

// The system menu's copy keeps the greying of the state it was made in; the
// sizing items follow each change of the window's state.
void followSizeInSystemMenu(HWND hwnd, WPARAM kind) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  // Maximised leaves Restore and Minimize enabled; minimised leaves Restore, Move and Maximize;
  // the normal state greys only Restore.
  const bool maximised = kind == SIZE_MAXIMIZED, minimised = kind == SIZE_MINIMIZED;
  auto set = [menu](UINT command, bool enabled) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  set(SC_RESTORE, maximised || minimised);
  set(SC_MOVE, !maximised);
  set(SC_SIZE, !maximised && !minimised);
  set(SC_MINIMIZE, !minimised);
  set(SC_MAXIMIZE, !maximised);
}

LRESULT sizeMain(HWND hwnd, WPARAM kind, LPARAM lParam) {
  // WM_SIZE has other kinds, which tell of another window being maximised or restored; those must
  // not touch the menu.
  if (kind == SIZE_RESTORED || kind == SIZE_MAXIMIZED || kind == SIZE_MINIMIZED)
    followSizeInSystemMenu(hwnd, kind);
  const int clientWidth = LOWORD(DWORD(lParam));
  if (kind == SIZE_RESTORED && SizeState == SIZE_RESTORED) {
    // With the view at 352, a client width of 700 gives 336, and 639 gives 272, which is below the
    // minimum and leaves the width alone. Comparing with the current width saves a new layout for
    // drags of less than a step.
    const int w = (clientWidth - ActualViewX) / 16 * 16;
    if (w > MinimumViewWidth) {
      const int width = std::min(w, MaximumViewWidth);
      if (width != ActualViewWidth) {
        ActualViewWidth = width;
        relayoutViews();
      }
    }
  }
  // SizeState is never set to minimised, so coming back from an icon to the former state ends
  // here, with bitmap and bars kept.
  if (int(kind) == SizeState) return 0;
  if (kind == SIZE_RESTORED) {
    const bool tall = DisplayHeight >= 460;
    CanvasMaxHeight = tall ? 280 : 200;
    CanvasMaxWidth = 256;
    ActualViewX = 352;
    // The layout globals come before rebuildCanvasSurfaces, which reads them and also records the
    // new SizeState.
    ActualViewWidth = restoredViewWidth(clientWidth);
    rebuildCanvasSurfaces(SIZE_RESTORED);
    return 0;
  }
  if (kind == SIZE_MAXIMIZED) {
    setMaximisedLayout(DisplayHeight);
    rebuildCanvasSurfaces(SIZE_MAXIMIZED);
    return 0;
  }
  return DefWindowProc(hwnd, WM_SIZE, kind, lParam);
}

// Arrow keys move the mouse cursor one cell over the canvas.
void arrowKey(WPARAM key) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return;
  if (!CanvasWindow || Zoom <= 0) return;
  POINT p;
  GetCursorPos(&p);
  // The keys act only while the cursor is over the canvas itself; elsewhere the mouse is left
  // where it is.
  if (WindowFromPoint(p) != CanvasWindow) return;
  ScreenToClient(CanvasWindow, &p);
  switch (key) {
    case VK_LEFT:
      p.x = p.x > Zoom ? p.x - Zoom : 0;
      break;
    case VK_UP:
      p.y = p.y > Zoom ? p.y - Zoom : 0;
      break;
    case VK_RIGHT:
      // At the right edge the cursor stays in the last cell: with Zoom 8 and CanvasWidth 256, 252
      // + 8 passes the edge, so x becomes 248 and is centred to 252 again.
      p.x = p.x + Zoom > CanvasWidth ? CanvasWidth - Zoom : p.x + Zoom;
      break;
    case VK_DOWN:
      p.y = p.y + Zoom > CanvasHeight ? CanvasHeight - Zoom : p.y + Zoom;
      break;
  }
  // Whole division finds the cell and half a cell moves to its middle: with Zoom 8, x 20 moved
  // right is 28, cell 3, centre 28.
  p.x = p.x / Zoom * Zoom + Zoom / 2;
  p.y = p.y / Zoom * Zoom + Zoom / 2;
  ClientToScreen(CanvasWindow, &p);
  SetCursorPos(p.x, p.y);
}

void scrollCanvas(bool vertical, WPARAM code, LPARAM lParam) {
  // A reference, so the steps below write straight to ScrollX or ScrollY.
  int& position = vertical ? ScrollY : ScrollX;
  const int maximum = vertical ? ScrollMaxY : ScrollMaxX;
  HWND bar = vertical ? CanvasVScroll : CanvasHScroll;
  bool repaint = false;
  switch (code) {
    case SB_LINEUP:
      if (position > 0) --position, repaint = true;
      break;
    case SB_LINEDOWN:
      if (position < maximum) ++position, repaint = true;
      break;
    case SB_PAGEUP:
      position = std::max(position - 16, 0);
      repaint = true;
      break;
    case SB_PAGEDOWN:
      position = std::min(position + 16, maximum);
      repaint = true;
      break;
    case SB_THUMBTRACK:
      // The thumb position is in the low word of lParam. The upper bound is raised to at least 0
      // because std::clamp needs its bounds in order.
      position = std::clamp(int(LOWORD(DWORD(lParam))), 0, std::max(maximum, 0));
      repaint = true;
      break;
    case SB_TOP:
      position = 0;
      repaint = true;
      break;
    case SB_BOTTOM:
      position = maximum;
      repaint = true;
      break;
    default:
      break;
  }
  if (repaint && CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
  // Set even when nothing moved, so the thumb returns to the true position after a drag.
  if (bar) SetScrollPos(bar, SB_CTL, position, TRUE);
}

void initMenu() {
  HMENU menu = menuBar();
  PendingFrameMove = 0;
  // With an area selected the items keep the state they were given before; only the other case is
  // corrected here.
  if (CanvasState != AreaSelected) {
    CheckMenuItem(menu, IDM_SELECTEDAREA, MF_BYCOMMAND | MF_UNCHECKED);
    EnableMenuItem(menu, IDM_CUT, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, IDM_COPY, MF_BYCOMMAND | MF_GRAYED);
  }
  bool bitmap = false;
  // OpenClipboard fails while another program holds the clipboard; Paste is then greyed until the
  // menu is next opened.
  if (OpenClipboard(MainWindow)) {
    bitmap = IsClipboardFormatAvailable(CF_BITMAP);
    CloseClipboard();
  }
  EnableMenuItem(menu, IDM_PASTE, MF_BYCOMMAND | (bitmap ? MF_ENABLED : MF_GRAYED));
}

// Gives up an unfinished polygon. HAUPTFKT calls it on each WM_DRAWITEM, so the early return keeps
// ordinary button drawing from repainting the canvas.
void dropPolygon() {
  if (!PolygonVertexCount) return;
  PolygonVertexCount = 0;
  RenderedX = RenderedY = -1;
  if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
}

LRESULT queryNewPalette() {
  if (!CurrentPalette || !CanvasWindow) return 0;
  HDC dc = GetDC(CanvasWindow);
  // FALSE realises the palette as a foreground one, with first claim on the system colours. The
  // result tells Windows whether a palette was realised.
  SelectPalette(dc, CurrentPalette, FALSE);
  RealizePalette(dc);
  ReleaseDC(CanvasWindow, dc);
  if (ColourBar) InvalidateRect(ColourBar, nullptr, TRUE);
  return 1;
}

// Another window took the system palette: map ours as well as the rest
// allows, and show the views in it.
void paletteChanged(HWND from) {
  // Changes made by this window or its children are passed over; answering them by realising again
  // could set off an endless round of these messages.
  if (!CurrentPalette || !CanvasWindow || from == MainWindow || IsChild(MainWindow, from)) return;
  HDC dc = GetDC(CanvasWindow);
  SelectPalette(dc, CurrentPalette, TRUE);
  RealizePalette(dc);
  ReleaseDC(CanvasWindow, dc);
  RenderedX = RenderedY = -1;
  for (HWND view : {CanvasWindow, ActualView, ColourBar})
    if (view) InvalidateRect(view, nullptr, FALSE);
}

void leftButtonOutside() {
  if (DrawTool == ToolPastePlace) {
    // The former tool must be back before the next test: if it was ToolArea, the same click also
    // drops the selection.
    DrawTool = PreviousTool;
    if (ToolButton) InvalidateRect(ToolButton, nullptr, FALSE);
    // The box that followed the mouse goes with the placement.
    if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
  }
  if (DrawTool == ToolArea && CanvasState != Idle) {
    CanvasState = Idle;
    RenderedX = RenderedY = -1;
    if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
  }
}

// Whether a dialog the main window owns is open: a modal one keeps the main
// window disabled until it ends.
BOOL findOwnedDialog(HWND window, LPARAM data) {
  auto* found = static_cast<HWND*>(LParamToPtrRaw(data));
  char name[16];
  // "#32770" is the window class Windows gives its dialogs. Longer class names are cut to 15
  // characters and cannot match it.
  GetClassName(window, name, sizeof name);
  if (GetWindow(window, GW_OWNER) == MainWindow && IsWindowVisible(window) &&
      std::strcmp(name, "#32770") == 0) {
    *found = window;
    // FALSE ends the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

HWND ownedDialog() {
  HWND found;
  EnumWindows(findOwnedDialog, PtrToLParam(&found));
  return found;
}

// Posted when something enabled and raised the main window under an open
// dialog: the dialog takes the keyboard back once that is done.
constexpr UINT WM_BACKTODIALOG = WM_USER + 40;

}  // namespace

LRESULT HAUPTFKT(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return createMain(hwnd);
    case WM_DESTROY:
      destroyMain(hwnd);
      return 0;
    case WM_SIZE:
      return sizeMain(hwnd, wParam, lParam);
    case WM_ENABLE:
      // The preview enables the main window when it closes; when it was run
      // from Sequence Animation, that dialog is still open over it.
      if (wParam && ownedDialog()) {
        // Disabling sends WM_ENABLE again, now with wParam 0, so the test above stops the
        // recursion. Activation is posted because the caller may still be raising this window.
        EnableWindow(hwnd, FALSE);
        PostMessage(hwnd, WM_BACKTODIALOG, 0, 0);
      }
      return 0;
    case WM_BACKTODIALOG:
      if (HWND dialog = ownedDialog()) SetActiveWindow(dialog);
      return 0;
    case WM_PAINT:
      paintMain(hwnd);
      return 0;
    case WM_DRAWITEM:
      if (const auto* item = LParamToPtr<const DRAWITEMSTRUCT>(lParam)) drawToolButton(*item);
      dropPolygon();
      return TRUE;
    case WM_KEYDOWN:
      if (!(DWORD(lParam) & (1ul << 28))) arrowKey(wParam);
      return 0;
    case WM_COMMAND:
      dispatchCommand(hwnd, WORD(wParam), HIWORD(DWORD(lParam)));
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command itself, so they are masked off. Closing
      // becomes IDM_QUIT and takes the same way as the menu item.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        PostMessage(hwnd, WM_COMMAND, IDM_QUIT, 0);
        return 0;
      }
      if (wParam == IDM_RUN) {
        PostMessage(hwnd, WM_COMMAND, IDM_RUN, 0);
        return 0;
      }
      // Moving, sizing and the other system commands go on to DefWindowProc, which carries them
      // out.
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      scrollCanvas(message == WM_VSCROLL, wParam, lParam);
      return 0;
    case WM_INITMENU:
      initMenu();
      return 0;
    case WM_LBUTTONDOWN:
      leftButtonOutside();
      return 0;
    case WM_QUERYNEWPALETTE:
      return queryNewPalette();
    case WM_PALETTECHANGED:
      paletteChanged(HWND(WORD(wParam)));
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
