// The subsystem's state, one instance per program, and the program setting.
#include <cstring>

#include "seqfile/program_setting.h"
#include "seqfile/seqfile.h"

SequenceHeader Sequence{};
std::array<FrameRecord, FrameCapacityLimit> FrameRecords{};
std::array<HBITMAP, FrameCapacityLimit> FrameBitmaps{};
// Matches the initial Program below, so the state is the editor's until useSeqfileProgram is
// called. The arrays above have the larger player size, so a change of program moves only this
// limit.
int FrameCapacity = EditorFrameCapacity;
int FrameCount = 0;
int CurrentFrame = 0;
int FrameWidth = 0;
int FrameHeight = 0;
int ColourMode = 16;
int MaxFrameHeight = 580;
int DisplayColours = 256;
HGLOBAL CycleProgram;

char PathBuffer[PathBufferSize] = {};
char SequenceFileName[PathBufferSize] = {};
char MessageText[MessageTextSize] = {};

HPALETTE CurrentPalette;
COLORREF TransparentColour = RGB(255, 255, 255);

HDC FrameDC;
HBITMAP FramePlaceholder;
HDC ScratchDC;
HBITMAP ScratchPlaceholder;
HBITMAP ScratchBitmap;

BOOL SaverMode = FALSE;
HCURSOR WaitCursor;

HDC PictureDC;
int PictureAreaWidth = 0;
int PictureAreaHeight = 0;

SeqfileHooks ProgramHooks;

namespace {
SeqfileProgram Program = SeqfileProgram::Editor;

constexpr SeqfileTexts EditorTexts{"Unable to open file !", "Unable to read file", "No Bitmap File"};
constexpr SeqfileTexts PlayerTexts{"Unable to open file!", "Unable to read file!", "No Bitmap File!"};
}  // namespace

// Sets program and capacity together, as the reader checks a file's frame count against
// FrameCapacity while the texts follow Program. Frames already loaded are left as they are.
void useSeqfileProgram(SeqfileProgram program) {
  Program = program;
  FrameCapacity = program == SeqfileProgram::Editor ? EditorFrameCapacity : PlayerFrameCapacity;
}

SeqfileProgram seqfileProgram() { return Program; }
const SeqfileTexts& seqfileTexts() { return isEditor() ? EditorTexts : PlayerTexts; }
bool isEditor() { return Program == SeqfileProgram::Editor; }
bool isPlayer() { return Program == SeqfileProgram::Player; }

HWND mainWindowOrNone() {
  if (isEditor() && ProgramHooks.mainWindow) return ProgramHooks.mainWindow();
  return nullptr;
}

// At most 127 characters are kept; strncpy writes no zero when the text is longer, so the last
// byte is set by hand.
void setMessageText(const char* text) {
  std::strncpy(MessageText, text, MessageTextSize - 1);
  MessageText[MessageTextSize - 1] = '\0';
}

// Fields not set here are zero: no frames, no cycle steps, empty texts and sequenceDefined off.
SequenceHeader newSequenceHeader() {
  SequenceHeader header{};
  header.sequenceSaved = 1;
  header.buildInMemory = 1;
  header.repeatCycle = 1;
  header.leftButtonStops = 1;
  header.startX = 200;
  header.startY = 100;
  header.cycleDelay = 1;
  header.motionDelay = 1;
  return header;
}
