// Every command of the main window, from the menu, the accelerators and the
// tool buttons, and the rules that grey, enable and check the menu items.
#include <cstring>

#include "about/about.h"
#include "editor/animation/animation.h"
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {
// Carries out the main window's commands and keeps the menu in step with the program's state.
// dispatchCommand maps each id to a function here or in another module; options such as the grid
// or spray size change their variable and their tick together. refreshMenus sets the whole menu
// anew, while the smaller refresh functions redo one group after a change. Functions that alter
// what the canvas shows set RenderedX and RenderedY to -1 before asking for a repaint.
HMENU menuBar() { return MainWindow ? GetMenu(MainWindow) : HMENU(); }

// Does nothing while there is no main window, so callers need not test for one. Like check, it
// does not redraw the menu bar.
void enable(WORD id, bool on) {
  if (HMENU menu = menuBar()) EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}
void check(WORD id, bool on) {
  if (HMENU menu = menuBar()) CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}
// For "Selected Area" the tick is itself the state: no variable stands behind it, so it must be
// read back from the menu.
bool checked(WORD id) {
  HMENU menu = menuBar();
  return menu && (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED);
}
void redrawMenuBar() {
  if (MainWindow) DrawMenuBar(MainWindow);
}
void repaintCanvas() {
  if (CanvasWindow) InvalidateRect(CanvasWindow, nullptr, FALSE);
}

int runDialog(const char* name, DLGPROC proc) { return DialogBox(EditorInstance, name, MainWindow, proc); }

void undo() {
  // Without a frame or an undo copy the command quietly does nothing.
  if (FrameCount <= 0 || !UndoBitmap || CurrentFrame < 0 || CurrentFrame >= FrameCount) return;
  HBITMAP frame = FrameBitmaps[std::size_t(CurrentFrame)];
  if (!frame) return;
  SelectObject(FrameDC, frame);
  SelectObject(UndoDC, UndoBitmap);
  BitBlt(FrameDC, 0, 0, FrameWidth, FrameHeight, UndoDC, 0, 0, SRCCOPY);
  // The frame may have been saved since the undo copy was taken: its file
  // then holds the picture undone, so Quit must ask about it.
  markFrameModified();
  refreshAfterEdit(1);
  // There is one undo level and the copy is not swapped with the frame, so a second undo would
  // only bring the same picture again.
  enable(IDM_UNDO, false);
  redrawMenuBar();
}

void clearFrame() {
  if (FrameCount <= 0 || CurrentFrame < 0 || CurrentFrame >= FrameCount) return;
  // Must come before the fill, or Undo would bring back an empty frame.
  saveUndo(CurrentFrame);
  fillFrameArea(FrameBitmaps[std::size_t(CurrentFrame)], 0, 0, FrameWidth, FrameHeight);
  markFrameModified();  // the file no longer holds the picture, as after any edit
  refreshAfterEdit(1);
}

void toggleGrid() {
  // Stays 0 or 1, which chooseGridBrush relies on when it subtracts it from Zoom. The flip must
  // come before that call.
  GridOn = !GridOn;
  check(IDM_GRID, GridOn);
  chooseGridBrush();
  repaintCanvas();
}

void resetSequenceHeader() {
  // Clears every field first, so sequenceDefined is 0 until the settings dialog is confirmed; the
  // lines below set the defaults that are not zero.
  std::memset(&Sequence, 0, sizeof Sequence);
  Sequence.sequenceSaved = 1;
  Sequence.buildInMemory = 1;
  Sequence.startX = 200;
  Sequence.startY = 100;
  Sequence.cycleDelay = 1;
  Sequence.motionDelay = 1;
  Sequence.repeatCycle = 1;
  Sequence.leftButtonStops = 1;
}

void windowSettings() {
  // A defined sequence keeps its settings, so the dialog opens with them. Cancel leaves
  // sequenceDefined as it was.
  if (!Sequence.sequenceDefined) resetSequenceHeader();
  if (runDialog("FENSTER", SETFENPAR) == IDOK) {
    Sequence.sequenceDefined = 1;
    refreshAnimationItems();
  }
}

void sequenceAnimation() {
  DialogParameter = 0;
  runDialog("BEWEGUNG", SETANIPAR);
  if (PreviewWindow && IsWindow(PreviewWindow) && !IsIconic(PreviewWindow)) {
    BringWindowToTop(PreviewWindow);
    SendMessage(PreviewWindow, WM_APPLYMOTION, 0, 0);
    // DialogBox enables its owner again when it ends, so the main window can only be disabled
    // after the dialog, not before.
    EnableWindow(MainWindow, FALSE);
  }
}

void about(int form) {
  DragBlocked = 1;
  DialogParameter = form;
  showAboutBox(EditorInstance, MainWindow, form);
  // DialogParameter is shared by several dialogs, so it goes back to 0 after use, as in
  // editPalette.
  DialogParameter = 0;
}

void help() {
  char program[PathBufferSize] = "";
  char helpFile[PathBufferSize] = "";
  if (!GetModuleFileName(EditorInstance, program, PathBufferSize)) return;
  helpFilePath(program, helpFile, PathBufferSize);
  // An empty name means that helpFilePath could not build one, and no help is opened.
  if (*helpFile) WinHelp(MainWindow, helpFile, HELP_INDEX, 0);
}

void editPalette() {
  DialogParameter = 777;
  MessageText[0] = '\0';
  runDialog("PALETTE", GETCOLOR);
  DialogParameter = 0;
}

void zoomButton() {
  static constexpr int zooms[3] = {2, 4, 8};
  // An index outside 0 to 2 falls back to zoom 8. Zoom must be set before chooseGridBrush, which
  // derives the brush and the dot size from it.
  Zoom = zooms[ZoomIndex >= 0 && ZoomIndex < 3 ? ZoomIndex : 2];
  chooseGridBrush();
  // Sends WM_CREATE to the existing window so that its creation handling runs again under the new
  // zoom.
  if (CanvasWindow) SendMessage(CanvasWindow, WM_CREATE, 0, 0);
  repaintCanvas();
}

void toolButton() {
  // When the tool has not changed, a polygon in progress and the remembered previous tool are left
  // alone.
  if (DrawTool == PressTool) return;
  PolygonVertexCount = 0;
  PreviousTool = DrawTool;
  RenderedX = RenderedY = -1;
  repaintCanvas();
  enable(IDM_CUT, false);
  enable(IDM_COPY, false);
}

// Sets the tick only when an area is selected and the item was not ticked; in each other case it
// clears it.
void selectedArea() { check(IDM_SELECTEDAREA, CanvasState == AreaSelected && !checked(IDM_SELECTEDAREA)); }
}  // namespace

// Must be called after each change of Zoom or GridOn. At zoom 2 the brush is white even with the
// grid on, as there is no room for lines.
void chooseGridBrush() {
  GridBrush = !GridOn || Zoom == 2 ? WhiteBrush : Zoom == 4 ? GridBrush4 : GridBrush8;
  if (BackBufferDC) SetBrushOrg(BackBufferDC, 0, 0);
  RenderedX = RenderedY = -1;
  // With the grid on, one screen pixel of each cell is left for the line: zoom 4 gives 3 and zoom
  // 8 gives 7. Zoom 2 stays 2 either way.
  DotSize = Zoom == 2 ? Zoom : Zoom - GridOn;
}

void dispatchCommand(HWND hwnd, WORD id, WORD notification) {
  // Ids below 75 count only as button clicks and only while the views are shown. The focus then
  // goes back from the button to the window. For higher ids the notification is ignored.
  if (id < 75) {
    if (notification != BN_CLICKED || !ViewsShown) return;
    SetFocus(hwnd);
  }
  switch (id) {
    case IDM_NEW:
      newFrame();
      break;
    case IDM_OPENFRAME:
      openFrame();
      break;
    case IDM_ADDFRAME:
      addFrame();
      break;
    case IDM_SAVEAS:
      saveFrameAs();
      break;
    case IDM_SAVEALL:
      saveAllFrames();
      break;
    case IDM_OPENSEQUENCE:
      openSequence();
      break;
    case IDM_SAVESEQUENCE:
      saveSequenceAs();
      break;
    case IDM_QUIT:
      if (queryDiscard()) DestroyWindow(hwnd);
      break;
    case IDM_UNDO:
      undo();
      break;
    case IDM_CUT:
      cutArea();
      break;
    case IDM_COPY:
      copyArea();
      break;
    case IDM_PASTE:
      pasteBitmap();
      break;
    case IDM_CLEARFRAME:
      clearFrame();
      break;
    case IDM_REPLACE:
      replaceFrame();
      break;
    case IDM_CENTERPOINT:
    case IDM_CENTERGRID:
      EllipseCenterOnPoint = id == IDM_CENTERPOINT;
      check(IDM_CENTERPOINT, EllipseCenterOnPoint);
      check(IDM_CENTERGRID, !EllipseCenterOnPoint);
      break;
    case IDM_SPRAYSMALL:
    case IDM_SPRAYMEDIUM:
    case IDM_SPRAYLARGE:
      // Gives 0, 1 or 2, so the three menu ids must stay consecutive and in order of size.
      SpraySize = id - IDM_SPRAYSMALL;
      for (WORD item = IDM_SPRAYSMALL; item <= IDM_SPRAYLARGE; ++item) check(item, item == id);
      break;
    case IDM_EDITPALETTE:
      editPalette();
      break;
    case IDM_FILLSHAPES:
      FillShapes = !FillShapes;
      check(IDM_FILLSHAPES, FillShapes);
      if (ColourBar) InvalidateRect(ColourBar, nullptr, TRUE);
      break;
    case IDM_PASTETRANSPARENT:
      PasteTransparent = !PasteTransparent;
      check(IDM_PASTETRANSPARENT, PasteTransparent);
      break;
    case IDM_GRID:
      toggleGrid();
      break;
    case IDM_INSERTFRAME:
      insertFrame();
      break;
    case IDM_INSERTCOPY:
      insertAndCopyFrame();
      break;
    case IDM_REMOVEFRAME:
      removeFrame();
      break;
    case IDM_FRAMEFORMAT:
      formatFrames();
      break;
    case IDM_SWAPFRAME:
      swapFrame();
      break;
    case IDM_MOVEFRAME:
      moveFrame();
      break;
    case IDM_SELECTEDAREA:
      selectedArea();
      break;
    case IDM_WINDOW:
      windowSettings();
      break;
    case IDM_SEQUENCEANIMATION:
      sequenceAnimation();
      break;
    case IDM_DEFINECYCLE:
      runDialog("ABLAUF", ABLAUF);
      break;
    case IDM_OFFSETS:
      runDialog("OFFSET", SETOFFSET);
      break;
    case IDM_RUN:
      // A second preview is not started while one exists.
      if (Sequence.sequenceDefined && !PreviewWindow) startPreview();
      break;
    case IDM_ABOUT:
      about(0);
      break;
    case IDM_STARTUPABOUT:
      about(StartupForm);
      break;
    case IDM_HELP:
      help();
      break;
    case ZoomButtonId:
      zoomButton();
      break;
    case PreviousButtonId:
      stepFrame(-1);
      break;
    case NextButtonId:
      stepFrame(1);
      break;
    case ToolButtonId:
      toolButton();
      break;
    case IDM_SCROLLUP:
    case IDM_SCROLLDOWN:
    case IDM_SCROLLLEFT:
    case IDM_SCROLLRIGHT:
    case IDM_MIRRORH:
    case IDM_MIRRORV:
    case IDM_ROTATERIGHT:
    case IDM_ROTATELEFT:
    case IDM_ENLARGE:
    case IDM_REPLACECOLOUR:
      transformFrame(id);
      break;
    default:
      break;
  }
}

// A value other than 0 greys the file and popup entries. It is more than a redraw: it also drops
// any selection by setting CanvasState to Idle.
void refreshMenus(int grey) {
  HMENU menu = menuBar();
  if (!menu) return;
  const UINT state = grey ? MF_GRAYED : MF_ENABLED;
  for (WORD id : {IDM_ADDFRAME, IDM_SAVEAS, IDM_SAVEALL}) EnableMenuItem(menu, id, MF_BYCOMMAND | state);
  // Popups have no command id, so they are reached by position; the loop needs EditPopup to
  // InfoPopup to be neighbours in the bar.
  for (int position = EditPopup; position <= InfoPopup; ++position)
    EnableMenuItem(menu, UINT(position), MF_BYPOSITION | state);
  // Greyed in both cases, because no area is selected after this call.
  for (WORD id : {IDM_UNDO, IDM_CUT, IDM_COPY}) EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED);
  CanvasState = Idle;
  check(IDM_CENTERPOINT, EllipseCenterOnPoint);
  check(IDM_CENTERGRID, !EllipseCenterOnPoint);
  for (WORD item = IDM_SPRAYSMALL; item <= IDM_SPRAYLARGE; ++item)
    check(item, item == IDM_SPRAYSMALL + SpraySize);
  enable(IDM_EDITPALETTE, ColourMode == 256);
  refreshFrameItems(FrameCount);
  refreshAnimationItems();
  redrawMenuBar();
}

void showViews(int visible) {
  // Cleared before refreshMenus runs, which then greys the animation items along with the rest.
  if (!visible) Sequence.sequenceDefined = 0;
  const int show = visible ? SW_SHOWNA : SW_HIDE;
  if (ActualView) ShowWindow(ActualView, show);
  if (CanvasWindow) ShowWindow(CanvasWindow, show);
  // Scroll bars are only hidden here; showing the views does not bring them back by itself.
  if (!visible) {
    if (CanvasHScroll) ShowWindow(CanvasHScroll, SW_HIDE);
    if (CanvasVScroll) ShowWindow(CanvasVScroll, SW_HIDE);
  }
  refreshMenus(!visible);
  if (StatusLine) ShowWindow(StatusLine, show);
  ViewsShown = visible ? 1 : 0;
  showStatus(0, CurrentFrame, 0);
}

void refreshAnimationItems() {
  enable(IDM_WINDOW, !PreviewWindow);
  const bool defined = Sequence.sequenceDefined;
  for (WORD id : {IDM_SEQUENCEANIMATION, IDM_DEFINECYCLE, IDM_OFFSETS, IDM_SAVESEQUENCE, IDM_RUN})
    enable(id, defined);
  // The run item also stands in the system menu and has to follow the same rule.
  if (MainWindow)
    EnableMenuItem(GetSystemMenu(MainWindow, FALSE), IDM_RUN,
                   MF_BYCOMMAND | (defined ? MF_ENABLED : MF_GRAYED));
}

void refreshFrameItems(int count) {
  // With a single frame there is nothing to swap or move, and the last one cannot be removed.
  for (WORD id : {IDM_REMOVEFRAME, IDM_SWAPFRAME, IDM_MOVEFRAME}) enable(id, count > 1);
}

void refreshColourModeItems() {
  enable(IDM_REPLACECOLOUR, ColourMode != 2);
  enable(IDM_EDITPALETTE, ColourMode == 256);
}

void stepFrame(int delta) {
  if (FrameCount <= 0) return;
  CurrentFrame += delta;
  // Wraps at both ends: with 5 frames, 4 + 1 gives 0 and 0 - 1 gives 4. A longer step past an end
  // also lands on the opposite end frame, not further in.
  if (CurrentFrame >= FrameCount) CurrentFrame = 0;
  if (CurrentFrame < 0) CurrentFrame = FrameCount - 1;
  RenderedX = RenderedY = -1;
  PolygonVertexCount = 0;
  repaintCanvas();
  if (ActualView) InvalidateRect(ActualView, nullptr, FALSE);
  // The undo copy belongs to the frame just left, and undo() would write it into the new current
  // frame.
  enable(IDM_UNDO, false);
  showStatus(1, CurrentFrame, 0);
}

void helpFilePath(const char* programPath, char* helpPath, int size) {
  if (size <= 0) return;
  helpPath[0] = '\0';
  if (!programPath) return;
  const char* dot = std::strchr(programPath, '.');
  const std::size_t keep = dot ? std::size_t(dot - programPath) : std::strlen(programPath);
  // The 5 bytes are ".HLP" and its closing zero. C:\ED\PAINT.EXE keeps 11 characters and so needs
  // a size of at least 16; if it does not fit, helpPath stays empty.
  if (keep + 5 > std::size_t(size)) return;
  std::memcpy(helpPath, programPath, keep);
  std::memcpy(helpPath + keep, ".HLP", 5);
}
