// The editor shell: start-up, the main window "Animator" (HAUPTFKT) and its
// layout, the status line, command dispatch and menu state, the file dialog.
#pragma once

#include <w16/w16.h>

#include "engine/engine.h"

// ---- Command ids: menu items, accelerators, tool buttons ----

constexpr WORD IDM_NEW = 101;
constexpr WORD IDM_OPENFRAME = 102;
constexpr WORD IDM_ADDFRAME = 103;
constexpr WORD IDM_SAVEALL = 104;
constexpr WORD IDM_SAVEAS = 105;
constexpr WORD IDM_OPENSEQUENCE = 106;
constexpr WORD IDM_SAVESEQUENCE = 107;
constexpr WORD IDM_QUIT = 109;
constexpr WORD IDM_UNDO = 111;
constexpr WORD IDM_CUT = 112;
constexpr WORD IDM_COPY = 113;
constexpr WORD IDM_PASTE = 114;
constexpr WORD IDM_CLEARFRAME = 118;
constexpr WORD IDM_REPLACE = 119;
constexpr WORD IDM_EDITPALETTE = 123;
constexpr WORD IDM_FILLSHAPES = 125;
constexpr WORD IDM_PASTETRANSPARENT = 127;
constexpr WORD IDM_GRID = 129;
constexpr WORD IDM_INSERTFRAME = 131;
constexpr WORD IDM_INSERTCOPY = 132;
constexpr WORD IDM_REMOVEFRAME = 135;
constexpr WORD IDM_FRAMEFORMAT = 136;
constexpr WORD IDM_SWAPFRAME = 138;
constexpr WORD IDM_MOVEFRAME = 139;
constexpr WORD IDM_SCROLLUP = 145;
constexpr WORD IDM_SCROLLDOWN = 146;
constexpr WORD IDM_SCROLLLEFT = 147;
constexpr WORD IDM_SCROLLRIGHT = 148;
constexpr WORD IDM_MIRRORH = 151;
constexpr WORD IDM_MIRRORV = 152;
constexpr WORD IDM_ROTATERIGHT = 153;
constexpr WORD IDM_ROTATELEFT = 154;
constexpr WORD IDM_ENLARGE = 155;
constexpr WORD IDM_REPLACECOLOUR = 156;
constexpr WORD IDM_SELECTEDAREA = 159;
constexpr WORD IDM_WINDOW = 161;
constexpr WORD IDM_SEQUENCEANIMATION = 162;
constexpr WORD IDM_DEFINECYCLE = 163;
constexpr WORD IDM_OFFSETS = 164;
constexpr WORD IDM_RUN = 169;
constexpr WORD IDM_ABOUT = 181;
constexpr WORD IDM_HELP = 185;
constexpr WORD IDM_CENTERPOINT = 191;
constexpr WORD IDM_CENTERGRID = 192;
constexpr WORD IDM_SPRAYSMALL = 193;
constexpr WORD IDM_SPRAYMEDIUM = 194;
constexpr WORD IDM_SPRAYLARGE = 195;
constexpr WORD IDM_STARTUPABOUT = 911;  // posted to itself at creation

constexpr WORD ZoomButtonId = 71;
constexpr WORD PreviousButtonId = 72;
constexpr WORD NextButtonId = 73;
constexpr WORD ToolButtonId = 74;
constexpr WORD StatusLineId = 99;

constexpr int ButtonCellWidth = 30;
constexpr int ButtonHeight = 29;
constexpr int ButtonCells[4] = {3, 1, 1, 9};

// Menu bar positions of the popups.
constexpr int FilePopup = 0;
constexpr int EditPopup = 1;
constexpr int OptionsPopup = 2;
constexpr int SequencePopup = 3;
constexpr int ModifyPopup = 4;
constexpr int AnimationPopup = 5;
constexpr int InfoPopup = 6;

constexpr char MainClassName[] = "Animator";
constexpr char CanvasClassName[] = "Editor";
constexpr char ColourBarClassName[] = "Farben";
constexpr char ActualViewClassName[] = "Show";
constexpr char CycleRollClassName[] = "Rolle";

// The left and top edges of the canvas and its bars.
constexpr int CanvasX = 80;
constexpr int CanvasY = 72;

// ---- Start-up and main-window values ----

extern HINSTANCE EditorInstance;
extern int InstanceNumber;
extern int DisplayWidth;  // the screen, measured at start-up
extern int DisplayHeight;
extern int CellSize;
extern int CanvasMaxWidth;
extern int CanvasMaxHeight;
extern int ActualViewX;
extern int ActualViewWidth;
extern int SizeState;  // SIZE_RESTORED or SIZE_MAXIMIZED
extern int ColourBarCells;
extern int ViewsShown;
extern int DialogParameter;  // a mode passed to a dialog, a result passed back

extern HWND MainWindow;
extern HWND ZoomButton;
extern HWND PreviousButton;
extern HWND NextButton;
extern HWND ToolButton;
extern HWND ActualView;  // "Show"
extern HWND CanvasHScroll;
extern HWND CanvasVScroll;
extern HWND CanvasWindow;  // "Editor"
extern HWND StatusLine;
extern HWND ColourBar;  // "Farben"
// The preview is the engine's animation window.
inline HWND& PreviewWindow = AnimationWindow;

extern HDC ButtonDC;
extern HDC BackBufferDC;
extern HBITMAP BackBuffer;
extern HBITMAP BackBufferPlaceholder;
extern HBITMAP GridBitmap4;  // X4, X8
extern HBITMAP GridBitmap8;
extern HBRUSH GridBrush4;
extern HBRUSH GridBrush8;
extern HBRUSH WhiteBrush;
extern HBRUSH GridBrush;          // the one in force
extern HBITMAP PressedFaces[4];   // BPR1..BPR4
extern HBITMAP ReleasedFaces[4];  // BRE1..BRE4
extern HBITMAP FilmBitmap;
extern HCURSOR SwapCursor;
extern HACCEL Accelerators;

// ---- Start-up ----

// The program from entry to end; the quit message's code, 0 when the
// classes or the main window cannot be made.
int velumoMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);

// The pieces of velumoMain, in their order (tests start the editor with them).
void connectEditorHooks();               // seqfile and engine call back into the shell
int numberInstance(HINSTANCE previous);  // InstanceNumber; registers the classes when first
bool registerEditorClasses(HINSTANCE instance);
void setStartLayout(int screenHeight);  // CanvasMax*, ActualView*, CellSize, MaxFrameHeight, SizeState
void prepareEditorSurfaces();           // wait cursor, FrameDC, UndoDC, DisplayColours, DisplayWidth/Height
bool playCommandLine(const char* commandLine);  // true: the sequence plays, no main window
void loadEditorResources(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance, int show);
int runEditorLoop();
void endEditor();  // after the loop

// The caption for an instance number ("Velumo ONE" ... "Velumo " alone).
void mainCaption(int instanceNumber, char* caption, int size);

// ---- Layout ----

constexpr int MaximumViewWidth = 544;
constexpr int MinimumViewWidth = 280;
int frameHeightLimit(int screenHeight);  // MaxFrameHeight at start
// The layout of the maximised window for a screen height (CanvasMax*,
// ActualView*, MaxFrameHeight).
void setMaximisedLayout(int screenHeight);
// ActualViewWidth of a restored window of this client width.
int restoredViewWidth(int clientWidth);
void rebuildCanvasSurfaces(int sizeKind);
void relayoutViews();
int mainWindowHeight();  // 340 or 440 by CellSize

// ---- Status line ----

// 0 everything and frame a; 1 frame a with its marker; 2 X = a, Y = b.
void showStatus(int mode, int a, int b);
constexpr unsigned char ModifiedMarker = 0xD7;

// ---- Commands and menus ----

LRESULT HAUPTFKT(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void dispatchCommand(HWND hwnd, WORD id, WORD notification);
void refreshMenus(int grey);
void showViews(int visible);
void refreshAnimationItems();
void refreshFrameItems(int count);
// After buildPalette: Replace Color greyed in 2 colours, Edit Palette only in 256.
void refreshColourModeItems();
void stepFrame(int delta);
// WM_DRAWITEM of the tool buttons: faces, and the cell chosen on a press.
void drawToolButton(const DRAWITEMSTRUCT& item);
// The grid brush for Zoom and GridOn, DotSize, and a forced canvas rebuild.
void chooseGridBrush();
// The help file for a program path: everything from the first '.' becomes
// ".HLP"; empty when it does not fit.
void helpFilePath(const char* programPath, char* helpPath, int size);

// ---- File dialog ----

constexpr int FileOpenMode = 0;
constexpr int FileSaveMode = 1;
constexpr int FileNameEdit = 202;
constexpr int FilePathText = 203;
constexpr int FileList = 204;
constexpr int DirectoryList = 205;

// 1 with the chosen full path, upper case, in PathBuffer; 0 on Cancel. In
// save mode PathBuffer holds the name to start with.
// Whether a normal file (no folder, no pattern) of that DOS path exists.
bool normalFileExists(const char* path);
int runFileDialog(HWND owner, int mode, const char* caption, const char* extension);
BOOL FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
