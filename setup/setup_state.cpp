// The installer's module-wide state.
#include "setup/setup.h"

// Defines the variables that setup.h declares extern, so that the installer's parts work on one
// shared set. The starting values are not final: initDialog sets several of them again when the
// dialog opens.
i16 ProgramFilesKB = 0;
i16 DemoFilesKB = 0;
i16 RequiredKB = 0;
LONG AvailableKB = 0;
i16 InstallDrive = 2;
BOOL ProgramFilesChecked = TRUE;
int SelectedDemos[MaxSelectedDemos] = {};
int SelectedDemoCount = 0;
char InstallPath[MaxInstallPath + 2] = "";
char SourceFolder[64] = "";
i16 CurrentDisk = 1;
i16 CopiedKB = 0;
DWORD EntryBytes = 0;
HGLOBAL CopyBufferBlock;
BYTE* CopyBuffer = nullptr;
char CopyErrorText[40] = "";

HINSTANCE SetupInstance;
HWND SetupDialog;
HWND InfoDialog;
HWND ProgressBar;
RECT ProgressRect;
HBRUSH ProgressBrush;
HDC PictureDC;
HBITMAP SetupBitmap;

HWND DdeServer;
i16 AckState = -1;
i16 NackState = 999;
