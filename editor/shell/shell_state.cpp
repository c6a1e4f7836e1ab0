// The shell's module-wide state.
#include "editor/shell/shell.h"

// Defines once the globals that shell.h declares and the shell's files share. The sizes are
// starting values that the layout code overwrites. Handles start null, which much of the shell
// tests before use, so clearing one marks its object as gone.
HINSTANCE EditorInstance;
int InstanceNumber = 0;
int DisplayWidth = 0;
int DisplayHeight = 0;
int CellSize = 16;
int CanvasMaxWidth = 256;
int CanvasMaxHeight = 280;
int ActualViewX = 352;
int ActualViewWidth = 280;
int SizeState = 0;
int ColourBarCells = 16;
int ViewsShown = 0;
int DialogParameter = 0;

HWND MainWindow;
HWND ZoomButton;
HWND PreviousButton;
HWND NextButton;
HWND ToolButton;
HWND ActualView;
HWND CanvasHScroll;
HWND CanvasVScroll;
HWND CanvasWindow;
HWND StatusLine;
HWND ColourBar;

HDC ButtonDC;
HDC BackBufferDC;
HBITMAP BackBuffer;
HBITMAP BackBufferPlaceholder;
HBITMAP GridBitmap4;
HBITMAP GridBitmap8;
HBRUSH GridBrush4;
HBRUSH GridBrush8;
HBRUSH WhiteBrush;
HBRUSH GridBrush;
HBITMAP PressedFaces[4];
HBITMAP ReleasedFaces[4];
HBITMAP FilmBitmap;
HCURSOR SwapCursor;
HACCEL Accelerators;
