// Loading sequences: versions, where frame files are found, frames that fail,
// and files that are cut short or claim more than fits.
#include "bmp_builder.h"
#include "seqfile_fixture.h"
#include "sequence_bytes.h"

namespace {

// Writes sequence files and tiny bitmaps into the scratch folder that the program sees as D:,
// loads them with loadSequence() and checks the globals and message boxes this leaves behind.
// writeSequence() and writeFrames() make files whose counts and names agree; tests of damaged
// files put the bytes together themselves. Globals live on from one load to the next within a
// test, which some tests rely on to see what a failed load keeps or clears. Tests that need the
// editor, or a fresh start, call restartProgram() first.
std::string smallBmp(int width = 4, int height = 3) {
  BmpSpec spec;
  spec.width = width, spec.height = height, spec.bitsPixel = 8;
  return makeBmp(spec);
}

class SequenceReader : public SeqfileTest {
 protected:
  // A sequence in folder (a folder of D:, "" the root) whose frames are named by pattern.
  void writeSequence(const std::string& file, int frames, const char* pattern, int steps = 0) {
    std::vector<FrameRecord> records;
    // Every record holds the same pattern; the loader puts the frame's index in place of %D, so
    // record 2 of F%D.BMP reads F2.BMP. The offsets i and -i make the records distinguishable.
    for (int i = 0; i < frames; ++i) records.push_back(frameRecord(pattern, i16(i), i16(-i)));
    std::vector<CycleStep> cycle;
    for (int i = 0; i < steps; ++i) cycle.push_back(CycleStep{BYTE(i), 2, 0, 0, i16(i), 0, 0});
    folder.write(file, sequenceBytes(sequenceHeader(frames, steps), records, cycle));
  }
  // folderName is put straight before the file name, so it needs its closing slash, or is empty
  // for the root. Files are numbered from 0, like the frames.
  void writeFrames(const std::string& folderName, int frames) {
    for (int i = 0; i < frames; ++i) folder.write(folderName + "F" + std::to_string(i) + ".BMP", smallBmp());
  }
  int load(const std::string& path) {
    // loadSequence() takes no argument, so the path has to be set before the call.
    setPath(path);
    return loadSequence();
  }
};

TEST_F(SequenceReader, LoadsHeaderRecordsStepsAndFrames) {
  writeSequence("ANIM/BALL.ANS", 3, "D:\\ANIM\\F%D.BMP", 2);
  writeFrames("ANIM/", 3);
  // The path is given in lower case, while the checks below expect upper case in both PathBuffer
  // and SequenceFileName.
  ASSERT_EQ(load("d:\\anim\\ball.ans"), 1);
  EXPECT_STREQ(PathBuffer, "D:\\ANIM\\F2.BMP");  // the last frame read
  EXPECT_STREQ(SequenceFileName, "D:\\ANIM\\BALL.ANS");
  EXPECT_EQ(FrameCount, 3);
  EXPECT_EQ(FrameWidth, 4);
  EXPECT_EQ(FrameRecords[2].offsetX, 2);
  // frameRecord() leaves frameSaved at 0 in the file, so this 1 was set by the loader.
  EXPECT_EQ(FrameRecords[2].frameSaved, 1);
  // The record keeps the pattern with %D; only PathBuffer holds the name with the number filled
  // in.
  EXPECT_STREQ(FrameRecords[1].fileName, "D:\\ANIM\\F%D.BMP");
  ASSERT_TRUE(CycleProgram);
  // The block fits the two steps of 10 bytes exactly.
  EXPECT_EQ(GlobalSize(CycleProgram), 20u);
  auto* steps = static_cast<CycleStep*>(GlobalLock(CycleProgram));
  EXPECT_EQ(steps[1].frameIndex, 1);
  EXPECT_EQ(steps[1].delay, 2);
  GlobalUnlock(CycleProgram);
  // White goes with transparentBlack at 0, as newSequenceHeader() leaves it; the editor test below
  // sets it to 1 and gets black.
  EXPECT_EQ(TransparentColour, RGB(255, 255, 255));
  EXPECT_TRUE(w16::shownMessageBoxes().empty());
}

// The two versions lie on either side of the player's limit: 272 loads and 273 is refused.
TEST_F(SequenceReader, PlayerAcceptsFormat272AndRefuses273) {
  writeFrames("", 1);
  for (int version : {272, 273}) {
    SequenceHeader h = sequenceHeader(1);
    h.formatVersion = WORD(version);
    folder.write("V.ANS", sequenceBytes(h, {frameRecord("D:\\F%D.BMP")}));
    // Emptied in each pass, so that the count below covers a single load.
    w16::clearMessageBoxes();
    EXPECT_EQ(load("D:\\V.ANS"), version == 272 ? 1 : 0);
    if (version == 272) continue;
    ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
    const auto& box = w16::shownMessageBoxes()[0];
    EXPECT_EQ(box.text, "For this animation you need a more recent version of Velumo!");
    EXPECT_EQ(box.caption, "Info");
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
    // The pass before left one loaded frame, so a refusal because of the version clears the count.
    // A file without the magic, by contrast, leaves the old sequence alone.
    EXPECT_EQ(FrameCount, 0);
  }
  // V.ANS still holds version 273 from the last pass of the loop.
  restartProgram(SeqfileProgram::Editor, 256);
  EXPECT_EQ(load("D:\\V.ANS"), 1);  // the editor does not look at the version
}

// The stored folder D:\OLD holds no frames, so the loader has to find them beside the sequence
// file. It then rewrites the folder in the records and keeps the %D pattern.
TEST_F(SequenceReader, MovedSequenceFindsItsFramesInItsNewFolder) {
  writeSequence("NEW/S.ANS", 2, "D:\\OLD\\F%D.BMP");
  writeFrames("NEW/", 2);
  ASSERT_EQ(load("D:\\NEW\\S.ANS"), 1);
  EXPECT_EQ(FrameCount, 2);
  EXPECT_STREQ(FrameRecords[0].fileName, "D:\\NEW\\F%D.BMP");
  EXPECT_STREQ(FrameRecords[1].fileName, "D:\\NEW\\F%D.BMP");
}

// The reverse case: nothing lies beside the sequence file, so the stored path is used and the
// record stays as it was.
TEST_F(SequenceReader, FrameOnlyAtItsStoredPathIsReadFromThere) {
  writeSequence("SEQ/S.ANS", 2, "D:\\STORE\\F%D.BMP");
  writeFrames("STORE/", 2);
  ASSERT_EQ(load("D:\\SEQ\\S.ANS"), 1);
  EXPECT_EQ(FrameCount, 2);
  EXPECT_STREQ(FrameRecords[0].fileName, "D:\\STORE\\F%D.BMP");
}

// Frames count from 0, so F3 is the fourth file and frames 0 to 2 remain. A missing frame after
// the first one shortens the sequence but the load still returns 1, in player and editor alike.
TEST_F(SequenceReader, MissingThirdOfSixFramesKeepsTheFirstThree) {
  writeSequence("S.ANS", 6, "D:\\F%D.BMP");
  writeFrames("", 6);
  folder.remove("F3.BMP");
  for (SeqfileProgram program : {SeqfileProgram::Player, SeqfileProgram::Editor}) {
    restartProgram(program, 256);
    ProgramHooks.mainWindow = [] { return HWND(WORD(5)); };
    EXPECT_EQ(load("D:\\S.ANS"), 1);
    EXPECT_EQ(FrameCount, 3);
    EXPECT_TRUE(FrameBitmaps[2]);
    EXPECT_FALSE(FrameBitmaps[3]);
    EXPECT_EQ(FrameRecords[3].fileName[0], '\0');  // past FrameCount all zero
    ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
    // The caption is the name with the number filled in, not the pattern from the record.
    EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "D:\\F3.BMP");
  }
}

// Unlike a missing file, a file that is no bitmap makes the load return 0, although the three
// frames before it and the header stay in memory. Both programs show their text twice but in
// opposite order: the editor's first box has the file name as its caption, the player's second one
// does.
TEST_F(SequenceReader, ThirdOfSixNotABitmapKeepsFramesBeforeItAndShowsTheTextTwice) {
  writeSequence("S.ANS", 6, "D:\\F%D.BMP");
  writeFrames("", 6);
  folder.write("F3.BMP", "not a bitmap at all");
  struct Case {
    SeqfileProgram program;
    const char* text;
    const char* firstCaption;
    const char* secondCaption;
  } cases[] = {{SeqfileProgram::Editor, "No Bitmap File", "D:\\F3.BMP", "FEHLER"},
               {SeqfileProgram::Player, "No Bitmap File!", "Error", "D:\\F3.BMP"}};
  for (const Case& c : cases) {
    restartProgram(c.program, 256);
    ProgramHooks.mainWindow = [] { return HWND(WORD(5)); };
    EXPECT_EQ(load("D:\\S.ANS"), 0);
    EXPECT_EQ(FrameCount, 3);
    EXPECT_EQ(Sequence.sequenceDefined, 1);
    ASSERT_EQ(boxTexts(), (std::vector<std::string>{c.text, c.text}));
    EXPECT_EQ(w16::shownMessageBoxes()[0].caption, c.firstCaption);
    EXPECT_EQ(w16::shownMessageBoxes()[1].caption, c.secondCaption);
  }
}

// With no frame before the gap there is nothing to keep, so the load fails; that F1 exists does
// not help.
TEST_F(SequenceReader, MissingFirstFrameFailsWithOnlyTheFrameMessage) {
  writeSequence("S.ANS", 2, "D:\\F%D.BMP");
  folder.write("F1.BMP", smallBmp());
  EXPECT_EQ(load("D:\\S.ANS"), 0);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to open file!"});
}

TEST_F(SequenceReader, FileWithoutMagicLeavesTheSequenceInMemoryUntouched) {
  writeSequence("GOOD.ANS", 2, "D:\\F%D.BMP", 1);
  writeFrames("", 2);
  ASSERT_EQ(load("D:\\GOOD.ANS"), 1);
  // Copies taken after a good load, to be compared with the globals once both bad files have been
  // refused.
  const SequenceHeader before = Sequence;
  const auto records = FrameRecords;
  const HBITMAP frame1 = FrameBitmaps[1];
  // 302 bytes are enough for magic and header, so the first letter is what gets this file refused.
  // TINY.ANS is shorter than the magic itself and must get the same message.
  folder.write("BAD.ANS", "XS" + std::string(300, '\0'));
  folder.write("TINY.ANS", "A");
  for (const char* bad : {"D:\\BAD.ANS", "D:\\TINY.ANS"}) {
    w16::clearMessageBoxes();
    EXPECT_EQ(load(bad), 0);
    ASSERT_EQ(w16::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(w16::shownMessageBoxes()[0].text, "Unknown file format");
    EXPECT_EQ(w16::shownMessageBoxes()[0].caption, bad);
  }
  EXPECT_EQ(std::memcmp(&before, &Sequence, sizeof before), 0);
  EXPECT_EQ(std::memcmp(records.data(), FrameRecords.data(), sizeof(FrameRecord) * records.size()), 0);
  EXPECT_EQ(FrameCount, 2);
  // The same handle means that the old bitmap was not replaced.
  EXPECT_EQ(FrameBitmaps[1], frame1);
  // load() was given the bad paths, yet the name of the sequence remains that of the last good
  // one.
  EXPECT_STREQ(SequenceFileName, "D:\\GOOD.ANS");
}

TEST_F(SequenceReader, CutOrOverlargeFilesAreReadErrors) {
  writeFrames("", 1);
  // The whole file has 2 + 230 + 74 + 20 = 326 bytes. The cuts below end it inside the header
  // (100), 30 bytes into the record (262) and one byte before the end of the last step (325).
  const std::string whole =
      sequenceBytes(sequenceHeader(1, 2), {frameRecord("D:\\F%D.BMP")}, {CycleStep{}, CycleStep{}});
  // Writes as many records as the header claims but never a step, so withCounts(1, 5) lacks all 50
  // bytes of its steps. The max keeps -1 from turning into a huge vector size; withCounts(261, 0)
  // really holds its 261 records, so it fails for the count and not for its length.
  auto withCounts = [&](int frames, int steps) {
    SequenceHeader h = sequenceHeader(frames, steps);
    return sequenceBytes(
        h, std::vector<FrameRecord>(std::size_t(std::max(frames, 0)), frameRecord("D:\\F%D.BMP")));
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header cut", whole.substr(0, 100)},
      {"record cut", whole.substr(0, 232 + 30)},
      {"steps cut", whole.substr(0, whole.size() - 1)},
      {"steps past the end", withCounts(1, 5)},
      {"no frames", withCounts(0, 0)},
      {"negative frame count", withCounts(-1, 0)},
      {"more frames than the player holds", withCounts(261, 0)},
      {"negative step count", withCounts(1, -3)},
  };
  for (const Case& c : cases) {
    folder.write("CUT.ANS", c.bytes);
    w16::clearMessageBoxes();
    EXPECT_EQ(load("D:\\CUT.ANS"), 0) << c.what;
    EXPECT_EQ(FrameCount, 0) << c.what;
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to read file!"}) << c.what;
  }
  restartProgram(SeqfileProgram::Editor, 256);
  ProgramHooks.mainWindow = [] { return HWND(WORD(5)); };
  // The editor already refuses 221 frames, again with all the records present.
  folder.write("CUT.ANS", withCounts(221, 0));
  EXPECT_EQ(load("D:\\CUT.ANS"), 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to read file!"});
  EXPECT_EQ(w16::shownMessageBoxes()[0].caption, "FEHLER");
}

TEST_F(SequenceReader, EditorMarksTheSequenceSavedAndTellsItsViews) {
  restartProgram(SeqfileProgram::Editor, 256);
  std::vector<bool> told;
  // Collects one entry for each call of the hook, so the final comparison checks both how often
  // the views are told and with what value.
  ProgramHooks.sequenceLoaded = [&](bool frames) { told.push_back(frames); };
  SequenceHeader h = sequenceHeader(1);
  // Stored as unsaved, so the 1 expected after loading must come from the editor.
  h.sequenceSaved = 0;
  h.transparentBlack = 1;
  folder.write("S.ANS", sequenceBytes(h, {frameRecord("D:\\F%D.BMP")}));
  writeFrames("", 1);
  ASSERT_EQ(load("D:\\S.ANS"), 1);
  EXPECT_EQ(Sequence.sequenceSaved, 1);
  EXPECT_EQ(TransparentColour, RGB(0, 0, 0));
  // Without its only frame the second load fails, but the views are told all the same, this time
  // with false.
  folder.remove("F0.BMP");
  EXPECT_EQ(load("D:\\S.ANS"), 0);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
