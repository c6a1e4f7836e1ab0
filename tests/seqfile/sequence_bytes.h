// Sequence files as bytes, made without the writer under test.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "seqfile/sequence_format.h"

// Builds the image of a sequence file in a string: the two magic bytes "AS", then the header, the
// frame records and the cycle steps, each copied raw from its struct. The counts in the header are
// not taken from the vectors, so a caller can make a file that claims more or less than it holds.
inline std::string sequenceBytes(const SequenceHeader& header, const std::vector<FrameRecord>& records,
                                 const std::vector<CycleStep>& steps = {}) {
  std::string out = "AS";
  out.append(reinterpret_cast<const char*>(&header), sizeof header);
  for (const FrameRecord& r : records) out.append(reinterpret_cast<const char*>(&r), sizeof r);
  for (const CycleStep& s : steps) out.append(reinterpret_cast<const char*>(&s), sizeof s);
  return out;
}

inline FrameRecord frameRecord(const char* fileName, i16 offsetX = 0, i16 offsetY = 0) {
  FrameRecord r{};
  // The record starts zeroed and the last byte is never copied to, so a name that is too long is
  // cut but still terminated.
  std::strncpy(r.fileName, fileName, sizeof r.fileName - 1);
  r.offsetX = offsetX;
  r.offsetY = offsetY;
  return r;
}

// A header naming frameCount frames, as the editor would write it.
inline SequenceHeader sequenceHeader(int frameCount, int stepCount = 0) {
  SequenceHeader h = newSequenceHeader();
  h.sequenceDefined = 1;
  h.windowWidth = 400;
  h.windowHeight = 250;
  h.frameCount = i16(frameCount);
  h.stepCount = i16(stepCount);
  std::strcpy(h.title, "Animation");
  return h;
}
