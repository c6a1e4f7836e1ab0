// Puts a demonstration on disk the way the editor does: frames drawn into the
// frame store, written with writeFrameFile, the definition with saveSequence.
#pragma once

#include <w16/w16.h>

#include <string>
#include <vector>

#include "seqfile/seqfile.h"

// Surfaces and palette for drawing; call once before the first demonstration.
void startDemoOutput();
void endDemoOutput();

// An empty frame store of count frames, each filled with the transparent colour
// (black when transparentBlack), with the palette built for colourMode.
void startFrames(int colourMode, int width, int height, int count, bool transparentBlack);
// FrameDC with frame index selected, ready to draw on.
HDC frameSurface(int index);
// Writes frame index to the file name (stored in its record); false on failure.
bool writeFrame(int index, const std::string& fileName);
// Writes the frame store as one picture file, for a background.
bool writePicture(const std::string& fileName);
// Writes header and steps as the sequence file name; false on failure.
bool writeSequence(const std::string& fileName, const SequenceHeader& header,
                   const std::vector<CycleStep>& steps);

// Cycle steps the way the cycle editor makes them.
CycleStep showAt(int frame, int x, int y, int delay, bool integrate = false);    // absolute
CycleStep moveBy(int frame, int dx, int dy, int delay, bool integrate = false);  // relative
CycleStep withBranch(CycleStep step, BYTE kind, int target, int counterLimit = 0);
