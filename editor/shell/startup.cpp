// The editor from its entry point to the end of its message loop: instance
// number, layout values, surfaces, resources, classes, the main window, or
// playing the sequence of the command line without one.
#include <cstring>

#include "editor/animation/animation.h"
#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "engine/engine.h"
#include "seqfile/seqfile.h"

namespace {
// A previous instance reads our number from this block.
struct PublishedState {
  // Stays 0 until numberInstance fills it in, so a reader that gets 0 treats it as no number.
  int instanceNumber;
} Published;
}  // namespace

namespace {
// A new colour mode's palette is coming: the colour bar gets as many slots
// as the mode has colours, and on a 16-colour display the frames made from
// now on are monochrome for two colours, like the palette.
void followColourMode() {
  ColourBarCells = ColourMode == 2 ? 2 : 16;
  if (DisplayColours == 16 && FramePlaceholder) {
    HBITMAP placeholder =
        ColourMode == 2 ? CreateBitmap(8, 8, 1, 1, nullptr, 0) : CreateCompatibleBitmap(BackBufferDC, 8, 8);
    // If creation fails, the old placeholder stays in place and nothing is deleted.
    if (placeholder) {
      HBITMAP old = FramePlaceholder;
      FramePlaceholder = placeholder;
      // A frame bitmap may be selected just now: it stays, and the old
      // placeholder is selected nowhere.
      HGDIOBJ selected = SelectObject(FrameDC, placeholder);
      // If the old placeholder was the selected bitmap, the new one stays in FrameDC; otherwise
      // the frame that was there goes back. Either way the old placeholder is out of the DC before
      // DeleteObject, which fails on a selected bitmap.
      if (selected != HGDIOBJ(old)) SelectObject(FrameDC, selected);
      DeleteObject(old);
    }
  }
  if (ColourBar) {
    // With CellSize 16, sixteen slots give a height of 16 * 16 + 25 = 281 and two slots give 57.
    SetWindowPos(ColourBar, nullptr, 4, 50, 48, CellSize * ColourBarCells + 25,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(ColourBar, nullptr, TRUE);
  }
}
}  // namespace

void connectEditorHooks() {
  useSeqfileProgram(SeqfileProgram::Editor);
  useEngineProgram(EngineProgram::Editor);
  ProgramHooks.mainWindow = [] { return MainWindow; };
  ProgramHooks.relayoutViews = [] { relayoutViews(); };
  ProgramHooks.frameSavedChanged = [](int frame) { showStatus(1, frame, 0); };
  ProgramHooks.sequenceLoaded = [](bool show) {
    ScrollX = ScrollY = 0;
    if (!MainWindow) return;
    if (show) relayoutViews();
    showViews(show ? 1 : 0);
  };
  ProgramHooks.frameStoreStarted = [] { StripScroll = 0; };
  ProgramHooks.paletteReleased = [] {
    HPALETTE stock = handle_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    if (CanvasWindow) {
      HDC dc = GetDC(CanvasWindow);
      SelectPalette(dc, stock, FALSE);
      ReleaseDC(CanvasWindow, dc);
    }
    if (BackBufferDC) SelectPalette(BackBufferDC, stock, FALSE);
    followColourMode();
  };
  ProgramHooks.paletteMade = [] {
    resetColourChoice();
    // Playing the command line's sequence there is no canvas yet: the frames
    // about to be read need the palette realised all the same, or they keep
    // only the nearest static colours.
    HDC dc = GetDC(CanvasWindow);
    SelectPalette(dc, CurrentPalette, FALSE);
    RealizePalette(dc);
    ReleaseDC(CanvasWindow, dc);
    if (BackBufferDC) SelectPalette(BackBufferDC, CurrentPalette, FALSE);
    if (MainWindow) refreshColourModeItems();
  };
  EngineProgramHooks.mainWindow = [] { return MainWindow; };
  EngineProgramHooks.grayPreviewItems = [](bool grey) {
    previewCameOrWent();
    HMENU menu = MainWindow ? GetMenu(MainWindow) : HMENU();
    if (!menu) return;
    const UINT state = grey ? MF_GRAYED : MF_ENABLED;
    for (WORD id : {IDM_NEW, IDM_OPENFRAME, IDM_OPENSEQUENCE, IDM_FRAMEFORMAT, IDM_WINDOW})
      EnableMenuItem(menu, id, MF_BYCOMMAND | state);
    DrawMenuBar(MainWindow);
  };
  EngineProgramHooks.grayUndo = [] {
    if (HMENU menu = MainWindow ? GetMenu(MainWindow) : HMENU()) EnableMenuItem(menu, IDM_UNDO, MF_GRAYED);
  };
  EngineProgramHooks.blockDrag = [] { DragBlocked = 1; };
  w16::registerWindowProc("HAUPTFKT", HAUPTFKT);
  w16::registerWindowProc("EDITWIND", EDITWIND);
  w16::registerWindowProc("FARBENWND", FARBENWND);
  w16::registerWindowProc("SHOWBM", SHOWBM);
  w16::registerWindowProc("ROLLE", ROLLE);
  w16::registerWindowProc("ANIMATION", ANIMATION);
}

bool registerEditorClasses(HINSTANCE instance) {
  struct ClassSpec {
    const char* name;
    WNDPROC proc;
    UINT style;
    const char* icon;
    bool greyBackground;
    const char* menu;
  };
  const ClassSpec classes[] = {
      {MainClassName, HAUPTFKT, CS_VREDRAW | CS_HREDRAW | CS_OWNDC, "ICON", true, "ANIMENU"},
      {CanvasClassName, EDITWIND, CS_OWNDC | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW, nullptr, false,
       nullptr},
      {ColourBarClassName, FARBENWND, CS_DBLCLKS | CS_PARENTDC, nullptr, false, nullptr},
      {ActualViewClassName, SHOWBM, CS_CLASSDC | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW, nullptr, false,
       nullptr},
      {CycleRollClassName, ROLLE, CS_CLASSDC, nullptr, false, nullptr},
      {AnimationClassName, ANIMATION, CS_OWNDC, "FILMICO", false, nullptr},
  };
  ATOM last = 0;
  for (const ClassSpec& c : classes) {
    // Zeroed, so a class without a grey background keeps a null brush: Windows then erases
    // nothing, and the window procedure has to cover its whole area itself.
    WNDCLASS wc{};
    wc.style = c.style;
    wc.lpfnWndProc = c.proc;
    wc.hInstance = instance;
    if (c.icon) wc.hIcon = LoadIcon(instance, c.icon);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    if (c.greyBackground) wc.hbrBackground = handle_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszMenuName = c.menu;
    wc.lpszClassName = c.name;
    last = RegisterClass(&wc);
  }
  // As of old, only the last registration is looked at.
  return last != 0;
}

// Takes the number after the previous instance's: the first editor becomes 1, and one started with
// instance 1 as its predecessor becomes 2. The result is stored in Published for the next instance
// to read.
int numberInstance(HINSTANCE previous) {
  w16::publishInstanceData(&Published, sizeof Published);
  int number = 0;
  // Only a copy of the full int counts; a short or failed read leaves number at 0, and this
  // instance becomes 1.
  if (previous && GetInstanceData(previous, reinterpret_cast<BYTE*>(&Published.instanceNumber),
                                  int(sizeof Published.instanceNumber)) == int(sizeof(int)))
    number = Published.instanceNumber;
  InstanceNumber = number > 0 ? number + 1 : 1;
  Published.instanceNumber = InstanceNumber;
  w16::updateInstanceData();
  return InstanceNumber;
}

// Chooses the layout by screen height, so it has to run before mainWindowHeight, which reads
// CellSize. A height of 480 gives a canvas limit of 280, cells of 16 and a frame limit of 340; a
// height of 350 gives 200, 12 and 216.
void setStartLayout(int screenHeight) {
  CanvasMaxWidth = 256;
  ActualViewX = 352;
  ActualViewWidth = MinimumViewWidth;
  const bool tall = screenHeight >= 460;
  CanvasMaxHeight = tall ? 280 : 200;
  CellSize = tall ? 16 : 12;
  MaxFrameHeight = frameHeightLimit(screenHeight);
  SizeState = SIZE_RESTORED;
}

// Matches exact heights only; 480, for example, takes the default of 340.
int frameHeightLimit(int screenHeight) {
  switch (screenHeight) {
    case 350:
      return 216;
    case 600:
      return 440;
    case 768:
      return 580;
    default:
      return 340;
  }
}

int mainWindowHeight() { return CellSize == 12 ? 340 : 440; }

void prepareEditorSurfaces() {
  WaitCursor = LoadCursor(nullptr, IDC_WAIT);
  createFrameSurfaces();  // FrameDC, UndoDC with placeholders; DisplayColours
  // An information context is enough here, since the device is only asked for its size.
  HDC display = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  DisplayWidth = GetDeviceCaps(display, HORZRES);
  DisplayHeight = GetDeviceCaps(display, VERTRES);
  DeleteDC(display);
}

// Returns true only if a preview window really exists; on any false velumoMain goes on to open the
// main window. In a successful run MainWindow stays null, which is how destroyAnimation knows to
// end the program when the animation closes.
bool playCommandLine(const char* commandLine) {
  if (!commandLine || !*commandLine) return false;
  // A longer line is no path this buffer can hold: never play a cut one.
  if (std::strlen(commandLine) > std::size_t(PathBufferSize - 1)) return false;
  std::strcpy(PathBuffer, commandLine);
  if (!normalFileExists(PathBuffer)) return false;
  ColourBarCells = DisplayColours == 2 ? 2 : 16;
  if (!loadSequence()) return false;
  startPreview();
  return bool(PreviewWindow);
}

// Needed only with a main window, so playing from the command line skips it. Index n of both face
// arrays belongs to the button whose ID is ZoomButtonId + n, as drawToolButton relies on.
void loadEditorResources(HINSTANCE instance) {
  char name[8];
  for (int n = 0; n < 4; ++n) {
    wsprintf(name, sizeof name, "BPR%d", n + 1);
    PressedFaces[n] = LoadBitmap(instance, name);
    wsprintf(name, sizeof name, "BRE%d", n + 1);
    ReleasedFaces[n] = LoadBitmap(instance, name);
  }
  GridBitmap4 = LoadBitmap(instance, "X4");
  GridBitmap8 = LoadBitmap(instance, "X8");
  FilmBitmap = LoadBitmap(instance, "FILM");
  SwapCursor = LoadCursor(instance, "SWAPCUR");
  Accelerators = LoadAccelerators(instance, "ACCEL");
}

// Numbers 1 to 9 load strings 913 to 921, so instance 2 uses 914. For other numbers word stays
// empty and the caption is just the name and a blank. EditorInstance must already be set.
void mainCaption(int instanceNumber, char* caption, int size) {
  if (size <= 0) return;
  char word[8] = "";
  if (instanceNumber >= 1 && instanceNumber <= 9)
    LoadString(EditorInstance, UINT(912 + instanceNumber), word, 8);
  wsprintf(caption, size, "Velumo %s", word);
}

HWND createMainWindow(HINSTANCE instance, int show) {
  char caption[24];
  mainCaption(InstanceNumber, caption, sizeof caption);
  // Clipping the children keeps the main window's repaint off their frames
  // and scroll bars, which only their own non-client painting restores.
  MainWindow = CreateWindow(MainClassName, caption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 640, mainWindowHeight(), nullptr, nullptr, instance, nullptr);
  if (!MainWindow) return MainWindow;
  ShowWindow(MainWindow, show);
  UpdateWindow(MainWindow);
  PreviewWindow = nullptr;
  return MainWindow;
}

int runEditorLoop() {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    // A translated key has already been sent on as a command, so dispatching it too would handle
    // it twice. When a sequence plays from the command line both handles are null and messages go
    // straight to dispatch.
    if (MainWindow && Accelerators && TranslateAccelerator(MainWindow, Accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

// After command-line playing, destroyAnimation has already cleared the frame store, so
// clearFrameStore runs a second time here and must cope with an empty store.
void endEditor() {
  clearFrameStore();  // UndoBitmap goes with the frame store
  deleteFrameSurfaces();
}

int velumoMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
  EditorInstance = instance;
  connectEditorHooks();
  numberInstance(previous);
  // A later instance relies on the classes its predecessor registered. Failure can return
  // directly, because no surfaces exist yet for endEditor to release.
  if (!previous && !registerEditorClasses(instance)) return 0;
  setStartLayout(GetSystemMetrics(SM_CYSCREEN));
  prepareEditorSurfaces();
  if (!playCommandLine(commandLine)) {
    loadEditorResources(instance);
    if (!createMainWindow(instance, show)) {
      endEditor();
      return 0;
    }
  }
  const int exitCode = runEditorLoop();
  endEditor();
  return exitCode;
}
