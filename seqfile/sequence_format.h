// The byte layout of a sequence file (".ANS"): "AS", the 230-byte header, one
// 74-byte record per frame, then the 10-byte cycle steps. Little-endian and
// packed, so each record is read and written as one block.
#pragma once

#include <w16/types.h>

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "sequence records are read as they lie in the file");

using i16 = std::int16_t;

constexpr WORD SequenceMagic = 0x5341;  // "AS"
constexpr WORD NewestFormatVersion = 272;

#pragma pack(push, 1)

struct SequenceHeader {
  WORD formatVersion;
  BYTE sequenceDefined;
  BYTE sequenceSaved;
  BYTE buildInMemory;
  BYTE repeatCycle;
  BYTE leftButtonStops;
  BYTE transparentBlack;
  BYTE solidBorder;
  BYTE toggleMovement;
  BYTE toggleCycle;
  BYTE playFlags;
  WORD reserved0C;
  i16 windowWidth;
  i16 windowHeight;
  i16 startX;
  i16 startY;
  i16 stepX;
  i16 stepY;
  i16 cycleDelay;
  i16 motionDelay;
  i16 frameCount;
  i16 backgroundColour;
  i16 stepCount;
  i16 saverDelay;
  char title[64];
  char backgroundBitmap[64];
  char nextFile[64];
};
static_assert(sizeof(SequenceHeader) == 230);

struct FrameRecord {
  WORD frameSaved;
  i16 offsetX;
  i16 offsetY;
  BYTE reserved06[4];
  char fileName[64];
};
static_assert(sizeof(FrameRecord) == 74);

struct CycleStep {
  BYTE frameIndex;
  BYTE delay;
  BYTE stepFlags;
  BYTE counterLimit;
  i16 x;
  i16 y;
  WORD branchTarget;
};
static_assert(sizeof(CycleStep) == 10);

#pragma pack(pop)

// Bits of `playFlags`.
namespace playFlag {
constexpr BYTE useCycleProgram = 0x01;
constexpr BYTE screenSaver = 0x10;
constexpr BYTE continueMode = 0x60;  // two-bit value, see continueMode below
constexpr BYTE closeAtEnd = 0x80;
}  // namespace playFlag

// Values of the `continueMode` bits of `playFlags`.
namespace continueMode {
constexpr BYTE none = 0x00;
constexpr BYTE maintainWindow = 0x20;
constexpr BYTE newWindow = 0x40;
constexpr BYTE startProgram = 0x60;
}  // namespace continueMode

// Bits of a cycle step's `stepFlags`.
namespace stepFlag {
constexpr BYTE absoluteX = 0x01;
constexpr BYTE absoluteY = 0x02;
constexpr BYTE integrate = 0x04;
constexpr BYTE branchKind = 0xC0;  // two-bit value, see branchKind below
}  // namespace stepFlag

namespace branchKind {
constexpr BYTE none = 0x00;
constexpr BYTE leftPressed = 0x40;
constexpr BYTE leftNotPressed = 0x80;
constexpr BYTE counterBelow = 0xC0;
}  // namespace branchKind

// `backgroundColour` 0..9 picks one of these; -1 means the picture `backgroundBitmap`.
constexpr int BackgroundColourCount = 10;
constexpr COLORREF BackgroundColours[BackgroundColourCount] = {
    RGB(0x00, 0x00, 0x00), RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00),
    RGB(0x00, 0x00, 0xFF), RGB(0xFF, 0x00, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x00, 0xFF, 0xFF),
    RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0)};

// The header of a sequence that was just created (the Window dialog fills in the rest).
SequenceHeader newSequenceHeader();
