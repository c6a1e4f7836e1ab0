// Inside seqfile: the texts and ways of the program the subsystem runs in.
#pragma once

#include <w16/w16.h>

#include "seqfile/seqfile.h"

struct SeqfileTexts {
  const char* frameOpenFirst;  // the first open of a frame file
  const char* frameRead;
  const char* notBitmap;
};

const SeqfileTexts& seqfileTexts();
bool isEditor();
bool isPlayer();
// The editor's main window, or none (the player never has one here).
HWND mainWindowOrNone();

// Failure texts the programs share.
inline constexpr char TextOutOfMemory[] = "Out of Memory!";
inline constexpr char TextUnableToOpen[] = "Unable to open file!";
inline constexpr char TextUnableToReadSequence[] = "Unable to read file!";
inline constexpr char TextUnknownFormat[] = "Unknown file format";
inline constexpr char TextNewerVersion[] = "For this animation you need a more recent version of Velumo!";
inline constexpr char TextUnableToCreate[] = "Unable to create file!";
inline constexpr char TextUnableToWrite[] = "Unable to write file!";
inline constexpr char CaptionWriteError[] = "ERROR";

// Copies text into MessageText (cut to its size).
void setMessageText(const char* text);
