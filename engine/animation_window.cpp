// The window procedure ANIMATION: creation, painting and destruction, and
// the dispatch of everything else to its handler.
#include "engine/window_parts.h"

namespace {

// Carries the animation window from creation to destruction. createAnimation sets up the DCs,
// buffer and mask and resets the state; the first paint shows a frame and may start the timer;
// destroyAnimation releases everything and either quits or hands control back to the editor. In
// the player, a hook sees some messages first and ends their handling by returning true. The three
// handles here keep what the DCs held originally, so that buffer, mask and palette can be
// deselected before they are deleted.
HBITMAP BufferDefaultBitmap;  // what BufferDC held before the buffer
HBITMAP MaskDefaultBitmap;
HPALETTE BufferOldPalette;

bool playerHandles(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return !isEditorPreview() && EngineProgramHooks.saverMessage &&
         EngineProgramHooks.saverMessage(hwnd, message, wParam, lParam, result);
}

}  // namespace

bool isEditorPreview() { return engineProgram() == EngineProgram::Editor; }

// Also null when the editor plays from the command line, so callers must test the result.
HWND editorMainWindow() {
  if (isEditorPreview() && EngineProgramHooks.mainWindow) return EngineProgramHooks.mainWindow();
  return nullptr;
}

void startAnimTimer(HWND hwnd) {
  // Setting the same timer ID again replaces the timer, so calling this twice does not double the
  // ticks. A failed SetTimer leaves 0, which reads as stopped.
  AnimTimer = int(SetTimer(hwnd, AnimationTimerId, AnimationTimerMs, nullptr));
}

void stopAnimTimer(HWND hwnd) {
  KillTimer(hwnd, AnimationTimerId);
  AnimTimer = 0;
}

void prepareWindowDC(HDC dc) {
  if (CurrentPalette) {
    SelectPalette(dc, CurrentPalette, FALSE);
    RealizePalette(dc);
  }
  SetBkColor(dc, RGB(255, 255, 255));
}

bool createAnimationBuffer(HDC windowDC) {
  // deleteAnimationBuffer keeps the DC, so it is created only if missing.
  if (!BufferDC) {
    BufferDC = CreateCompatibleDC(windowDC);
    BufferDefaultBitmap = nullptr;
  }
  if (ColourMode == 256 && CurrentPalette) {
    HPALETTE old = SelectPalette(BufferDC, CurrentPalette, FALSE);
    // Only the first palette is kept, since a later call would get back the one selected here.
    if (!BufferOldPalette) BufferOldPalette = old;
  }
  AnimationBuffer = CreateCompatibleBitmap(windowDC, animationWidth(), animationHeight());
  if (!AnimationBuffer) return false;
  HBITMAP old = SelectObject(BufferDC, AnimationBuffer);
  if (!BufferDefaultBitmap) BufferDefaultBitmap = old;
  return true;
}

void deleteAnimationBuffer() {
  if (!AnimationBuffer) return;
  if (BufferDefaultBitmap) SelectObject(BufferDC, BufferDefaultBitmap);
  DeleteObject(AnimationBuffer);
  AnimationBuffer = nullptr;
}

// Needs MaskDC. The new mask is selected before the old one is deleted, so the old one is no
// longer in use by then.
void replaceMaskBitmap() {
  HBITMAP mask = CreateBitmap(FrameWidth, FrameHeight, 1, 1, nullptr, 0);
  HBITMAP old = SelectObject(MaskDC, mask);
  if (!MaskDefaultBitmap) MaskDefaultBitmap = old;
  if (MaskBitmap) DeleteObject(MaskBitmap);
  MaskBitmap = mask;
}

LRESULT createAnimation(HWND hwnd) {
  AnimationWindow = hwnd;
  setUpSystemMenu(hwnd);
  if (HWND main = editorMainWindow()) {
    if (EngineProgramHooks.grayPreviewItems) EngineProgramHooks.grayPreviewItems(true);
    EnableWindow(main, FALSE);
  }
  // -1 stands for a picture, which prepareBackground can load only into the buffer.
  if (Sequence.backgroundColour == -1) Sequence.buildInMemory = 1;

  HDC dc = GetDC(hwnd);
  prepareWindowDC(dc);
  if (!isEditorPreview() && EngineProgramHooks.animationArea) {
    AnimationRect = EngineProgramHooks.animationArea();
  } else {
    GetClientRect(hwnd, &AnimationRect);
  }
  // Without a buffer the window draws as without "Build in Memory".
  if (Sequence.buildInMemory) createAnimationBuffer(dc);
  MaskDC = CreateCompatibleDC(dc);
  replaceMaskBitmap();
  // When a colour bitmap is copied to a monochrome one, pixels of the source's background colour
  // become 1 and the others 0; this makes the transparent colour the masked one.
  SetBkColor(FrameDC, TransparentColour);
  if (AnimationBuffer) prepareBackground();
  ReleaseDC(hwnd, dc);

  // The reset clears StepIndex and CurrentStep, so it has to come before the cycle program is
  // prepared.
  resetAnimationState();
  prepareCycleProgram();
  if (SaveBitmap) SelectObject(SaveUnderDC, SaveBitmap);
  return 0;
}

void paintAnimation(HWND hwnd) {
  if (IsIconic(hwnd)) {
    // Without BeginPaint the area would stay invalid and WM_PAINT would keep coming.
    ValidateRect(hwnd, nullptr);
    return;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (AnimationBuffer) {
    BitBlt(dc, 0, 0, animationWidth(), animationHeight(), BufferDC, 0, 0, SRCCOPY);
  } else {
    if (BackgroundBrush) DeleteObject(BackgroundBrush);
    // Kept after painting, because drawDirect fills with it where a moving picture has left.
    BackgroundBrush = CreateSolidBrush(backgroundColour(RGB(255, 255, 255)));
    RECT all{0, 0, animationWidth(), animationHeight()};
    FillRect(dc, &all, BackgroundBrush);
  }
  // Must run before the frame is drawn, or the saved background would contain the frame itself.
  saveBackgroundUnder(AnimationBuffer ? BufferDC : dc);
  EndPaint(hwnd, &paint);

  if (AnimationBuffer) {
    drawBufferedUnion(hwnd, ShownFrame, FALSE);
  } else {
    drawDirect(hwnd, ShownFrame, FALSE, TRUE);
  }
  // The timer starts only once a picture is on screen; later paints leave a running one alone.
  if (AnimTimer == 0 && Sequence.leftButtonStops == 1) startAnimTimer(hwnd);
  MenuOpen = FALSE;
}

void destroyAnimation(HWND hwnd) {
  stopAnimTimer(hwnd);
  unlockCycleProgram();
  freeStepCounters();

  HDC dc = GetDC(hwnd);
  // The class has CS_OWNDC, so the palette would otherwise stay selected in this DC.
  SelectPalette(dc, handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  ReleaseDC(hwnd, dc);

  if (BufferDC && BufferOldPalette) SelectPalette(BufferDC, BufferOldPalette, FALSE);
  BufferOldPalette = nullptr;
  deleteAnimationBuffer();
  if (BufferDC) DeleteDC(BufferDC);
  BufferDC = nullptr;
  BufferDefaultBitmap = nullptr;
  if (MaskDC) {
    // Frees the mask from its DC, so that the DeleteObject below can succeed.
    if (MaskDefaultBitmap) SelectObject(MaskDC, MaskDefaultBitmap);
    DeleteDC(MaskDC);
  }
  if (MaskBitmap) DeleteObject(MaskBitmap);
  MaskDC = nullptr;
  MaskBitmap = nullptr;
  MaskDefaultBitmap = nullptr;
  if (BackgroundBrush) DeleteObject(BackgroundBrush);
  BackgroundBrush = nullptr;
  AnimationWindow = nullptr;

  if (!isEditorPreview()) {
    PostQuitMessage(0);
    return;
  }
  if (EngineProgramHooks.blockDrag) EngineProgramHooks.blockDrag();
  if (HWND main = editorMainWindow()) {
    EnableWindow(main, TRUE);
    BringWindowToTop(main);
    if (EngineProgramHooks.grayUndo) EngineProgramHooks.grayUndo();
    if (EngineProgramHooks.grayPreviewItems) EngineProgramHooks.grayPreviewItems(false);
  } else {
    // Started to play a sequence from the command line: the editor ends.
    clearFrameStore();
    PostQuitMessage(0);
  }
}

LRESULT ANIMATION(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_CREATE:
      return createAnimation(hwnd);
    case WM_PAINT:
      paintAnimation(hwnd);
      return 0;
    case WM_TIMER:
      if (playerHandles(hwnd, message, wParam, lParam, &result)) return result;
      animationTick(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      pressButton(hwnd);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!isEditorPreview()) break;
      releaseButton(hwnd);
      return 0;
    case WM_SIZE:
      sizeAnimation(hwnd, wParam);
      return 0;
    case WM_SYSCOMMAND:
      if (playerHandles(hwnd, message, wParam, lParam, &result)) {
        MenuOpen = FALSE;
        return result;
      }
      // Windows uses the low four bits of the command internally, so they are masked off before
      // comparing.
      if (systemCommand(hwnd, wParam & 0xFFF0)) return 0;
      break;
    case WM_QUERYNEWPALETTE: {
      HDC dc = GetDC(hwnd);
      prepareWindowDC(dc);
      ReleaseDC(hwnd, dc);
      return 1;
    }
    case WM_MENUSELECT:
      if (isEditorPreview()) break;
      // A low word of 0xFFFF reports that the menu has closed.
      MenuOpen = LOWORD(DWORD(lParam)) != 0xFFFF;
      return 0;
    case WM_DESTROY:
      destroyAnimation(hwnd);
      return 0;
    case WM_APPLYMOTION:
      if (!isEditorPreview()) break;
      applyMotionSettings(hwnd);
      return 0;
    case WM_NEXTSAMEWINDOW:
    case WM_NEXTNEWWINDOW:
      if (isEditorPreview()) break;
      continueWithNextFile(hwnd, message);
      return 0;
    case WM_SAVEREND:
    case WM_QUERYOPEN:
    case WM_CLOSE:  // the screen saver's lock may keep the window
      if (playerHandles(hwnd, message, wParam, lParam, &result)) return result;
      break;
    default:
      break;
  }
  // WM_CLOSE also arrives here unless the hook took it, and the default handling then destroys the
  // window.
  return DefWindowProc(hwnd, message, wParam, lParam);
}
