// The installer: the "SETUP" dialog that chooses what to install and where,
// the copy loop with its "INFO" progress window, and the conversation with
// the desktop's program manager that makes the group and its items.
#pragma once

#include <w16/w16.h>

#include <cstdint>

using i16 = std::int16_t;

// ---- Resources and fixed values ----

constexpr int SetupBitmapId = 51;  // 168 x 90
constexpr int SetupBitmapWidth = 168;
constexpr int SetupBitmapHeight = 90;
constexpr UINT ProgramFileStrings = 200;  // size;disk;name, one per program file
constexpr UINT DemoFileStrings = 220;     // size;disk;pattern, one per demonstration
constexpr UINT DemoBaseStrings = 240;     // the demonstration's sequence name without ".ANS"
constexpr UINT DemoTitleStrings = 260;    // its title in the list; after the first '-' its item title

// "SETUP" controls
constexpr int IdPicture = 101;
constexpr int IdInstall = 103;
constexpr int IdProgramFiles = 105;
constexpr int IdDemoList = 106;
constexpr int IdRequiredKB = 107;
constexpr int IdAvailableKB = 108;
constexpr int IdInstallPath = 109;
constexpr int IdVerticalLine = 111;
constexpr int IdHorizontalLine = 112;
constexpr int IdProgramKB = 150;
constexpr int IdDemoKB = 151;
// "INFO" controls
constexpr int IdCopyingName = 191;
constexpr int IdProgressBar = 192;

constexpr int MaxSelectedDemos = 5;
constexpr int MaxInstallPath = 48;  // characters of the path field
constexpr UINT CopyBufferSize = 16384;

// The next step of the program manager conversation, in wParam.
constexpr UINT WM_SETUPSTEP = WM_USER + 66;

// Dialog results: what the final message says.
constexpr int SetupCancelled = 0;
constexpr int SetupProgramsInstalled = 1;
constexpr int SetupDemosInstalled = 2;

// ---- State ----

extern i16 ProgramFilesKB;
extern i16 DemoFilesKB;
extern i16 RequiredKB;
extern LONG AvailableKB;
extern i16 InstallDrive;  // 0 = A:
extern BOOL ProgramFilesChecked;
extern int SelectedDemos[MaxSelectedDemos];
extern int SelectedDemoCount;
extern char InstallPath[MaxInstallPath + 2];  // upper case, ending in '\'
extern char SourceFolder[64];
extern i16 CurrentDisk;
extern i16 CopiedKB;
extern DWORD EntryBytes;
extern HGLOBAL CopyBufferBlock;
extern BYTE* CopyBuffer;
extern char CopyErrorText[40];

extern HINSTANCE SetupInstance;
extern HWND SetupDialog;
extern HWND InfoDialog;
extern HWND ProgressBar;  // known once the bar was first drawn
extern RECT ProgressRect;
extern HBRUSH ProgressBrush;
extern HDC PictureDC;
extern HBITMAP SetupBitmap;

// The conversation
extern HWND DdeServer;
extern i16 AckState;  // -1: over
extern i16 NackState;

// ---- Operations ----

// A file list entry: its size in KB (1000 bytes), the disk that holds it,
// and a file name or a pattern with '*' and '?'.
struct FileEntry {
  int size = 0;
  int disk = 0;
  char name[64] = "";
};
// "size;disk;name" as read with "%d;%d;%s": what does not parse stays 0 or
// empty, and the name ends at the first blank.
FileEntry parseFileEntry(const char* text);

// The whole program: the second-instance check, the dialog and the final message.
int setupMain(HINSTANCE instance, HINSTANCE previous);

BOOL INITPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL INFO(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Copies SourceFolder + name to InstallPath + name: 1 copied, 2 the source
// cannot be opened, 3 the destination cannot be created or written.
int copyFile(const char* name, BOOL firstEntryFile);
// 1 when every folder of InstallPath exists or was made, 0 otherwise.
int createInstallPath();
void showProgress(int doneKB);
// The copy loop of the chosen files: 1 done, 0 cancelled.
int copyFiles();
// The free space of a drive (0 = A:) in KB; false for an invalid drive.
bool readFreeSpace(int drive, LONG& kb);

// The conversation (WM_SETUPSTEP and WM_DDE_ACK of "SETUP").
void startProgmanConversation(HWND dialog);
void setupStep(HWND dialog, int state);
void receiveAck(HWND dialog, WPARAM wParam, LPARAM lParam);
// Posts the text to DdeServer; false when nothing could be sent.
bool sendExecute(HWND dialog, const char* command);
