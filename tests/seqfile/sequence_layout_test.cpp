// The byte layout of sequence files as the writer makes them, and the header
// of a new sequence.
#include <cstddef>

#include "seqfile_fixture.h"
#include "sequence_bytes.h"

namespace {

using SequenceLayout = EditorSeqfileTest;

// Every field of the header gets a distinct value; the file must hold each
// at its offset (2 + the header offset).
TEST_F(SequenceLayout, WriterPutsEveryFieldAtItsOffset) {
  // h is a reference to the global Sequence, so each assignment below changes the state that
  // saveSequence() writes out.
  SequenceHeader& h = Sequence;
  h = SequenceHeader{};
  h.formatVersion = 99;  // the writer always writes 0
  h.sequenceDefined = 1, h.sequenceSaved = 0, h.buildInMemory = 3, h.repeatCycle = 4, h.leftButtonStops = 5;
  h.transparentBlack = 6, h.solidBorder = 7, h.toggleMovement = 8, h.toggleCycle = 9, h.playFlags = 0xA1;
  h.reserved0C = 0xBEEF, h.windowWidth = 640, h.windowHeight = 480, h.startX = -12, h.startY = -34;
  h.stepX = 5, h.stepY = -6, h.cycleDelay = 7, h.motionDelay = 8, h.backgroundColour = -1;
  h.stepCount = 2, h.saverDelay = 30;
  std::strcpy(h.title, "Title");
  std::strcpy(h.backgroundBitmap, "D:\\BACK.BMP");
  std::strcpy(h.nextFile, "D:\\NEXT.ANS");
  // h.frameCount stays 0, so the 3 expected at header offset 0x1e has to come from this global.
  FrameCount = 3;
  for (int i = 0; i < 3; ++i) {
    // Frame 2, for example, gets the name D:\F2.BMP and the offsets 21 and -2; the negative values
    // show that the offsets are stored signed.
    FrameRecords[i] = frameRecord(("D:\\F" + std::to_string(i) + ".BMP").c_str(), i16(10 * i + 1), i16(-i));
    FrameRecords[i].frameSaved = WORD(i);
    FrameRecords[i].reserved06[2] = BYTE(0x40 + i);
  }
  // The block has room for three steps while stepCount is 2. The file size checked below holds
  // only if the writer goes by stepCount (20 bytes) and not by the size of the block (at least
  // 30).
  CycleProgram =
      GlobalAlloc(GHND, 3 * sizeof(CycleStep));  // larger than needed, as the cycle editor leaves it
  auto* steps = static_cast<CycleStep*>(GlobalLock(CycleProgram));
  steps[0] = CycleStep{2, 9, 0x05, 0, -100, 200, 0};
  steps[1] = CycleStep{1, 3, 0xC2, 4, 7, -8, 1};
  GlobalUnlock(CycleProgram);
  setPath("D:\\LAYOUT.ANS");

  ASSERT_EQ(saveSequence(), 1);
  const std::string f = folder.read("LAYOUT.ANS");
  // 2 bytes of magic, 230 of header, 222 of records and 20 of steps: 474 in all.
  ASSERT_EQ(f.size(), 2u + 230 + 3 * 74 + 2 * 10);
  EXPECT_EQ(f.substr(0, 2), "AS");
  struct Field {
    std::size_t offset;
    int size;
    long value;
  };
  // Offsets count from the start of the header. Two values differ from what memory holds after the
  // save: formatVersion is 0 in the file though 99 was set, and sequenceSaved is still 0 in the
  // file though it is 1 in memory by the end of the test.
  const Field fields[] = {{0x00, 2, 0},    {0x02, 1, 1},      {0x03, 1, 0},   {0x04, 1, 3},   {0x05, 1, 4},
                          {0x06, 1, 5},    {0x07, 1, 6},      {0x08, 1, 7},   {0x09, 1, 8},   {0x0a, 1, 9},
                          {0x0b, 1, 0xA1}, {0x0c, 2, 0xBEEF}, {0x0e, 2, 640}, {0x10, 2, 480}, {0x12, 2, -12},
                          {0x14, 2, -34},  {0x16, 2, 5},      {0x18, 2, -6},  {0x1a, 2, 7},   {0x1c, 2, 8},
                          {0x1e, 2, 3},    {0x20, 2, -1},     {0x22, 2, 2},   {0x24, 2, 30}};
  for (const Field& field : fields) {
    // The version and the word at 0x0c are read unsigned, since 0xBEEF read as i16 would come out
    // as -16657 and not match the table. The other words are signed, as -12 or -1 need.
    const long got = field.size == 1                             ? long(fieldAt<BYTE>(f, 2 + field.offset))
                     : field.offset == 0x0c || field.offset == 0 ? long(fieldAt<WORD>(f, 2 + field.offset))
                                                                 : long(fieldAt<i16>(f, 2 + field.offset));
    EXPECT_EQ(got, field.value) << "header offset 0x" << std::hex << field.offset;
  }
  // The three texts start 64 bytes apart, and the last one ends at 0xa6 + 64 = 230, the end of the
  // header.
  EXPECT_STREQ(f.data() + 2 + 0x26, "Title");
  EXPECT_STREQ(f.data() + 2 + 0x66, "D:\\BACK.BMP");
  EXPECT_STREQ(f.data() + 2 + 0xa6, "D:\\NEXT.ANS");
  for (int i = 0; i < 3; ++i) {
    // Records follow the magic and the header, so they start at 2 + 230 = 232; record 2 is at 232
    // + 148 = 380.
    const std::size_t r = 232 + 74 * std::size_t(i);
    EXPECT_EQ(fieldAt<WORD>(f, r), i);
    EXPECT_EQ(fieldAt<i16>(f, r + 2), 10 * i + 1);
    EXPECT_EQ(fieldAt<i16>(f, r + 4), -i);
    // reserved06 begins at record offset 6, which puts its element 2 at offset 8.
    EXPECT_EQ(fieldAt<BYTE>(f, r + 8), 0x40 + i);
    EXPECT_EQ(std::string(f.data() + r + 10), "D:\\F" + std::to_string(i) + ".BMP");
  }
  const std::size_t s = 232 + 3 * 74;
  // The explicit length of 10 is needed because the bytes contain zeros, at which a plain literal
  // would end. Words are little-endian: -100 is 0xFF9C, stored as 9c ff, and 200 is stored as c8
  // 00.
  EXPECT_EQ(f.substr(s, 10), std::string("\x02\x09\x05\x00\x9c\xff\xc8\x00\x00\x00", 10));
  EXPECT_EQ(f.substr(s + 10, 10), std::string("\x01\x03\xc2\x04\x07\x00\xf8\xff\x01\x00", 10));
  EXPECT_EQ(Sequence.sequenceSaved, 1);
  EXPECT_STREQ(SequenceFileName, "D:\\LAYOUT.ANS");
}

// A block that exists while stepCount is 0 must add nothing to the file, so 2 + 230 + 74 = 306
// bytes remain.
TEST_F(SequenceLayout, NoStepsEndsAfterTheLastRecordEvenWithAnEmptyBlock) {
  Sequence = sequenceHeader(1, 0);
  FrameCount = 1;
  FrameRecords[0] = frameRecord("D:\\FRAME%D.BMP");
  CycleProgram = GlobalAlloc(GHND, 10);
  setPath("D:\\NOSTEPS.ANS");
  ASSERT_EQ(saveSequence(), 1);
  EXPECT_EQ(folder.read("NOSTEPS.ANS").size(), 2u + 230 + 74);
}

TEST_F(SequenceLayout, NewSequenceAfterTheWindowDialog) {
  Sequence = newSequenceHeader();
  Sequence.sequenceDefined = 1;  // what the Window dialog's OK adds, with its own fields
  FrameCount = 1;
  setPath("D:\\NEW.ANS");
  ASSERT_EQ(saveSequence(), 1);
  const std::string f = folder.read("NEW.ANS");
  SequenceHeader written;
  std::memcpy(&written, f.data() + 2, sizeof written);
  // Whatever is not set below must equal an empty SequenceHeader, because memcmp compares the
  // whole struct, with its texts and reserved bytes.
  SequenceHeader expected{};
  expected.sequenceDefined = 1;
  // The writer stores this flag as it was before the save, as the first test shows, so the 1 comes
  // from newSequenceHeader().
  expected.sequenceSaved = 1;
  expected.buildInMemory = 1;
  expected.repeatCycle = 1;
  expected.leftButtonStops = 1;
  expected.startX = 200;
  expected.startY = 100;
  expected.cycleDelay = 1;
  expected.motionDelay = 1;
  expected.frameCount = 1;
  EXPECT_EQ(std::memcmp(&written, &expected, sizeof written), 0);
}

TEST_F(SequenceLayout, UncreatableFileIsReported) {
  Sequence = sequenceHeader(1);
  // newSequenceHeader() sets this flag, so it is cleared here; otherwise the last check could not
  // tell whether a failed save had marked the sequence as saved.
  Sequence.sequenceSaved = 0;
  FrameCount = 1;
  setPath("D:\\NOFOLDER\\X.ANS");
  EXPECT_EQ(saveSequence(), 0);
  // An ASSERT, because the next line indexes the first box and must not run when there is none.
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Unable to create file!"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "ERROR");
  EXPECT_EQ(Sequence.sequenceSaved, 0);
}

}  // namespace
