// The end action: which program names are started, and when the full path is retried.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "player/player.h"
#include "seqfile/seqfile.h"

namespace {

// Command lines in the order they were tried. Each case clears the list before it calls
// performEndAction.
std::vector<std::string> Started;
UINT StartResult = 0;

// Takes the place of the function that starts programs. It returns StartResult for every attempt,
// so a retry gets the same answer as the first try.
UINT recordStart(LPCSTR commandLine, UINT show) {
  EXPECT_EQ(show, UINT(SW_SHOW));
  Started.push_back(commandLine);
  return StartResult;
}

TEST(EndAction, StartsTheProgramNameAndRetriesTheFullPathOnlyWhenItMay) {
  // firstResult is what the starter reports: 33 counts as started, while 2 and 32 count as
  // failures and allow a retry. In "C:\MY.DIR\SHOW.EXE" the first '.' belongs to the folder, and
  // the short name begins at "MY.DIR".
  struct Case {
    const char* nextFile;
    UINT firstResult;
    std::vector<std::string> started;
  } cases[] = {
      {"C:\\TOOLS\\SHOW.EXE", 33, {"SHOW.EXE"}},
      {"C:\\TOOLS\\SHOW.EXE", 2, {"SHOW.EXE", "C:\\TOOLS\\SHOW.EXE"}},
      {"C:\\TOOLS\\SHOW.EXE", 32, {"SHOW.EXE", "C:\\TOOLS\\SHOW.EXE"}},  // 32 is a failure too
      {"C:\\MY.DIR\\SHOW.EXE", 2, {"MY.DIR\\SHOW.EXE", "C:\\MY.DIR\\SHOW.EXE"}},
      {"SHOW.EXE", 2, {"SHOW.EXE"}},             // no folder: nothing to retry
      {"c:\\tools\\show.exe", 2, {"show.exe"}},  // ".EXE" only in upper case
      {"C:SHOW.EXE", 2, {"SHOW.EXE", "C:SHOW.EXE"}},
      {"C:\\TOOLS\\SHOW", 2, {"SHOW"}},  // no '.': no ".EXE" either
      {"D:\\GAMES\\PLAY.EXE /FAST", 2, {"PLAY.EXE /FAST", "D:\\GAMES\\PLAY.EXE /FAST"}},
  };
  for (const Case& c : cases) {
    // A fresh header for each case, so no flags or longer file name remain from the one before.
    Sequence = SequenceHeader{};
    Sequence.playFlags = playFlag::useCycleProgram | continueMode::startProgram;
    std::strcpy(Sequence.nextFile, c.nextFile);
    Started.clear();
    StartResult = c.firstResult;
    performEndAction(recordStart);
    EXPECT_EQ(Started, c.started) << c.nextFile << " first result " << c.firstResult;
  }
}

TEST(EndAction, OnlyWithTheCycleProgramAndTheStartProgramMode) {
  // Each value lacks part of the condition: the start mode without the cycle program, the cycle
  // program without a mode, and the cycle program with two other modes.
  const BYTE flags[] = {continueMode::startProgram, playFlag::useCycleProgram,
                        playFlag::useCycleProgram | continueMode::newWindow,
                        playFlag::useCycleProgram | continueMode::maintainWindow};
  for (BYTE f : flags) {
    Sequence = SequenceHeader{};
    Sequence.playFlags = f;
    // A name that would start under the right flags, so an empty list can only come from the
    // flags.
    std::strcpy(Sequence.nextFile, "C:\\TOOLS\\SHOW.EXE");
    Started.clear();
    performEndAction(recordStart);
    EXPECT_TRUE(Started.empty()) << int(f);
  }
}

TEST(EndAction, NextFileWithoutTerminatorStaysWithinItsField) {
  Sequence = SequenceHeader{};
  Sequence.playFlags = playFlag::useCycleProgram | continueMode::startProgram;
  // Fills the whole field and leaves no terminating zero. With the backslash at index 10, the name
  // runs from index 11 to the end of the 64-byte field, which gives 53 letters. It contains no
  // ".EXE", so the failure brings no retry.
  std::memset(Sequence.nextFile, 'A', sizeof Sequence.nextFile);
  Sequence.nextFile[10] = '\\';
  Started.clear();
  StartResult = 2;
  performEndAction(recordStart);
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0], std::string(53, 'A'));
}

TEST(NormalPlacement, LiesInTheUpperLeftHalfOfTheFreeSpace) {
  struct Case {
    int screen, client, random, position;
  } cases[] = {
      {640, 400, 0, 0},       {640, 400, 32767, 119},  // 640 x 480 with 400: 0..119
      {480, 250, 32767, 114}, {1024, 400, 16384, 156},
      {640, 700, 32767, 0},   {640, 640, 32767, 0},  // no free space, or wider than the screen
  };
  // The random number, 0 to 32767, is scaled to half the free space. For 1024 and 400 that half is
  // 312, and 16384 is the middle of the range, giving 156. The largest random number stays one
  // below the half: 119 of 120, 114 of 115.
  for (const Case& c : cases)
    EXPECT_EQ(normalWindowPosition(c.screen, c.client, c.random), c.position) << c.screen << " " << c.client;
}

}  // namespace
