// Sequence data and files, shared by editor and player: the in-memory
// sequence (header, frame store, cycle program), the frame bitmap files and
// the logical palette. One instance of each piece of state per program.
#pragma once

#include <w16/w16.h>

#include <array>
#include <functional>

#include "seqfile/sequence_format.h"

// ---- The per-program setting: where editor and player differ ----

enum class SeqfileProgram { Editor, Player };

// Editor hooks; the player leaves them empty. Each is called only when set.
struct SeqfileHooks {
  std::function<HWND()> mainWindow;            // the editor's main window, or none yet
  std::function<void()> relayoutViews;         // after a frame read with refresh
  std::function<void()> frameStoreStarted;     // a first frame was read: actual-size view to 0
  std::function<void(int)> frameSavedChanged;  // status line shows the frame as saved
  // After a load that read the header: canvas scroll to 0, then (with the main
  // window) show the views, or hide them and clear sequenceDefined when false.
  std::function<void(bool)> sequenceLoaded;
  std::function<void()> paletteReleased;  // deselect CurrentPalette from the editor's surfaces
  std::function<void()> paletteMade;      // select the new one into them, reset colour choice
};

// Chooses texts, captions, capacity and the reader's behaviour for the
// program; call once at start-up (tests switch between the two).
void useSeqfileProgram(SeqfileProgram program);
SeqfileProgram seqfileProgram();
extern SeqfileHooks ProgramHooks;

// ---- State ----

constexpr int EditorFrameCapacity = 220;
constexpr int PlayerFrameCapacity = 260;
constexpr int FrameCapacityLimit = PlayerFrameCapacity;  // size of the arrays
constexpr int PathBufferSize = 64;
constexpr int MessageTextSize = 128;
constexpr int MaxFrameWidth = 1024;

extern SequenceHeader Sequence;  // the one header, read and written as a block
extern std::array<FrameRecord, FrameCapacityLimit> FrameRecords;
extern std::array<HBITMAP, FrameCapacityLimit> FrameBitmaps;
extern int FrameCapacity;  // 220 editor, 260 player
extern int FrameCount;     // authoritative in memory; Sequence.frameCount only on save
extern int CurrentFrame;
extern int FrameWidth;
extern int FrameHeight;
extern int ColourMode;  // 2, 16 or 256
extern int MaxFrameHeight;
extern int DisplayColours;
extern HGLOBAL CycleProgram;  // Sequence.stepCount steps; none while stepCount is 0

extern char PathBuffer[PathBufferSize];
extern char SequenceFileName[PathBufferSize];
extern char MessageText[MessageTextSize];  // the last failure; empty = success

extern HPALETTE CurrentPalette;
extern COLORREF TransparentColour;

// Memory surfaces compatible with the display, each with its 8 x 8
// placeholder that is selected whenever a real bitmap must be released.
extern HDC FrameDC;
extern HBITMAP FramePlaceholder;
extern HDC ScratchDC;  // the second surface
extern HBITMAP ScratchPlaceholder;
extern HBITMAP ScratchBitmap;  // frame-sized, made with the first frame
// The names each program uses for the second surface.
inline HDC& SaveUnderDC = ScratchDC;
inline HBITMAP& SaveBitmap = ScratchBitmap;
inline HDC& UndoDC = ScratchDC;
inline HBITMAP& UndoBitmap = ScratchBitmap;

extern BOOL SaverMode;  // player in screen-saver mode: background pictures are centred
extern HCURSOR WaitCursor;

// Target of a background picture (readFrameFile with BackgroundPicture).
extern HDC PictureDC;
extern int PictureAreaWidth;
extern int PictureAreaHeight;

// ---- Operations ----

// FrameDC and ScratchDC compatible with the display, each holding its
// placeholder; sets DisplayColours. deleteFrameSurfaces also deletes
// CurrentPalette (call clearFrameStore first).
void createFrameSurfaces();
void deleteFrameSurfaces();

// Sequence files; the path is in PathBuffer. 1 = done, 0 = failed (message shown).
int loadSequence();
int saveSequence();  // editor
// Releases every frame bitmap and the scratch bitmap, zeroes the used
// records, FrameCount 0, frees the cycle program. The header stays.
void clearFrameStore();

// Frame bitmap files; the path is in PathBuffer.
constexpr int FirstFrame = -1;
constexpr int BackgroundPicture = -255;
int readFrameFile(int index, int refresh);
int writeFrameFile(int index);  // editor
void fillFrameArea(HBITMAP bitmap, int x, int y, int width, int height);

// Path helpers.
int fileNameStart(const char* path);
// Expands the first "%D"/"%d" of pattern with index into destination (of
// destinationSize bytes), then makes pattern upper case in place.
void resolveFramePath(char* destination, int destinationSize, char* pattern, int index);

// Rebuilds CurrentPalette for ColourMode; colourTable (blue, green, red,
// reserved entries, entryCount of them) only in the 256-colour mode.
HPALETTE buildPalette(const RGBQUAD* colourTable = nullptr, int entryCount = 0);
