// Sequence and frame files written from the frame store into a scratch
// folder (D:, current), for the window to read.
#pragma once

#include "engine/window_fixture.h"
#include "seqfile/seqfile_fixture.h"

class SequenceFilesTest : public AnimationWindowTest {
 protected:
  void SetUp() override {
    AnimationWindowTest::SetUp();
    ColourMode = 16;
    w16::clearMessageBoxes();
  }

  // Writes frame `index` of the store to `path` as the editor does.
  void writeFrame(int index, const char* path) {
    useSeqfileProgram(SeqfileProgram::Editor);
    setPath(path);
    EXPECT_EQ(writeFrameFile(index), 1);
    useSeqfileProgram(SeqfileProgram::Player);
  }

  // Saves the store and header as `name` with one frame file per frame
  // ("<stem>N.BMP"), then empties the store.
  void saveAndClear(const char* name, const char* stem) {
    for (int i = 0; i < FrameCount; ++i) {
      std::string file = std::string(stem) + std::to_string(i) + ".BMP";
      std::strncpy(FrameRecords[i].fileName, file.c_str(), sizeof FrameRecords[i].fileName - 1);
      writeFrame(i, file.c_str());
    }
    useSeqfileProgram(SeqfileProgram::Editor);
    setPath(name);
    EXPECT_EQ(saveSequence(), 1);
    useSeqfileProgram(SeqfileProgram::Player);
    clearFrameStore();
    if (CycleProgram) GlobalFree(CycleProgram);
    CycleProgram = nullptr;
    Sequence = newSequenceHeader();
  }

  ScratchFolder folder;
};
