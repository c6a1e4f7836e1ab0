// The sizes of a frame bitmap file as the writer lays it out.
#pragma once

struct FrameFileLayout {
  int bitsPixel;     // b: 1, 4 or 8 by colour mode
  int colours;       // colour-table entries
  long rowLength;    // L
  long pixelOffset;  // E
  long fileSize;     // T
};

FrameFileLayout frameFileLayout(int colourMode, int width, int height);
