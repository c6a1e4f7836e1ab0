// The demonstration sequences as the build leaves them: each loads in the
// player, its files match its installer pattern, and together they use every
// feature a newcomer should see.
#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "demos/demo_catalogue.h"
#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "seqfile/seqfile.h"

namespace {
// "I*.*" and the like, as the installer matches them (no case).
bool matches(const char* pattern, const std::string& name) {
  std::string p = pattern, n = name;
  // Only the name is raised to upper case, so the patterns must be written in upper case already.
  for (char& c : n) c = char(std::toupper(static_cast<unsigned char>(c)));
  const std::size_t star = p.find('*');
  // Splits at the first '*', which the pattern must contain: "WK*.*" gives the prefix "WK" and the
  // rest ".*".
  const std::string prefix = p.substr(0, star), rest = p.substr(star + 1);
  if (n.rfind(prefix, 0) != 0) return false;
  // A rest of ".*" asks for a dot somewhere after the prefix, so "WKVELU.ANS" fits "WK*.*" but
  // "WKVELU" does not. A dot within the prefix also counts.
  if (rest == ".*")
    return n.find('.', prefix.size()) != std::string::npos || prefix.find('.') != std::string::npos;
  // "TROLLEY.*" ends here: its prefix is "TROLLEY." and nothing is left after the star, so any
  // ending fits. Other rests match nothing.
  return rest.empty();
}

std::string fileName(const char* path) { return path + fileNameStart(path); }

// A copy of what one load left in the player's globals, so a test can still use it after those
// globals change.
struct Loaded {
  SequenceHeader header{};
  std::vector<FrameRecord> records;
  std::vector<CycleStep> steps;
  int colourMode = 0;
};

class DemoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::gdi::resetDisplay(1024, 768, 256);
    useSeqfileProgram(SeqfileProgram::Player);
    ProgramHooks = SeqfileHooks{};
    createFrameSurfaces();
    // load expects an empty list of message boxes, so those from earlier tests must go first.
    w16::clearMessageBoxes();
    // load builds its paths on D:, so the folder of built demonstrations has to stand behind that
    // letter.
    ASSERT_TRUE(w16::mapDrive('D', demoFolder())) << "the demonstrations are not built in " << demoFolder();
  }
  void TearDown() override {
    clearFrameStore();
    deleteFrameSurfaces();
    w16::unmapDrive('D');
  }

  Loaded load(const char* name) {
    Loaded result;
    // loadSequence takes no argument; the path goes to it through PathBuffer.
    std::snprintf(PathBuffer, PathBufferSize, "D:\\%s.ANS", name);
    EXPECT_EQ(loadSequence(), 1) << name << ": " << MessageText;
    EXPECT_TRUE(w16::shownMessageBoxes().empty()) << name;
    result.header = Sequence;
    // FrameCount says how many of the records belong to this sequence, so only those are copied.
    result.records.assign(FrameRecords.begin(), FrameRecords.begin() + FrameCount);
    if (CycleProgram) {
      // The steps lie in a global memory block whose address holds only while it is locked, so
      // they are copied before the unlock. Without a block the steps stay empty.
      auto* steps = static_cast<const CycleStep*>(GlobalLock(CycleProgram));
      result.steps.assign(steps, steps + Sequence.stepCount);
      GlobalUnlock(CycleProgram);
    }
    result.colourMode = ColourMode;
    return result;
  }
};

TEST_F(DemoFiles, EachLoadsWithItsFilesUnderItsPattern) {
  for (const Demonstration& demo : Demonstrations) {
    const Loaded seq = load(demo.name);
    EXPECT_EQ(seq.colourMode, demo.colourMode) << demo.name;
    EXPECT_EQ(int(seq.records.size()), seq.header.frameCount) << demo.name;
    EXPECT_TRUE(matches(demo.pattern, std::string(demo.name) + ".ANS")) << demo.name;
    for (const FrameRecord& record : seq.records)
      EXPECT_TRUE(matches(demo.pattern, fileName(record.fileName))) << demo.name << " " << record.fileName;
    // -1 in place of a colour means that a bitmap is the background, and that file must be
    // installed with the rest.
    if (seq.header.backgroundColour == -1) {
      EXPECT_TRUE(matches(demo.pattern, seq.header.backgroundBitmap)) << demo.name;
      EXPECT_TRUE(std::filesystem::exists(demoFolder() + "/" + seq.header.backgroundBitmap)) << demo.name;
    }
    // Every step shows a frame that exists and branches inside the program.
    for (const CycleStep& step : seq.steps) {
      EXPECT_LT(step.frameIndex, seq.header.frameCount) << demo.name;
      // The target is checked only for steps that branch; in the others the field need not hold a
      // step number.
      if (step.stepFlags & stepFlag::branchKind) {
        EXPECT_LT(step.branchTarget, seq.header.stepCount) << demo.name;
      }
    }
    // The limits are the size of the display that SetUp makes.
    EXPECT_LE(seq.header.windowWidth, 1024);
    EXPECT_LE(seq.header.windowHeight, 768);
  }
}

TEST_F(DemoFiles, NoFileBelongsToTwoDemonstrations) {
  for (const auto& entry : std::filesystem::directory_iterator(demoFolder())) {
    const std::string name = entry.path().filename().string();
    int owners = 0;
    // Each match adds 1. A file that no pattern covers passes here; only two or more owners fail.
    for (const Demonstration& demo : Demonstrations) owners += matches(demo.pattern, name);
    EXPECT_LE(owners, 1) << name;
  }
}

TEST_F(DemoFiles, TogetherTheyShowEveryFeature) {
  std::set<std::string> seen;
  for (const Demonstration& demo : Demonstrations) {
    const Loaded seq = load(demo.name);
    const SequenceHeader& h = seq.header;
    // Both the flag and at least one step are needed. A running program rules out counting the
    // repeat, reverse and movement settings below.
    const bool program = (h.playFlags & playFlag::useCycleProgram) && !seq.steps.empty();
    seen.insert(seq.colourMode == 256 ? "256 colours" : "16 colours");
    seen.insert(h.transparentBlack ? "black transparent" : "white transparent");
    if (h.backgroundColour == -1) seen.insert("bitmap background");
    // With a single frame, repeating and reversing would look the same, so neither is counted.
    if (!program && seq.records.size() > 1) seen.insert(h.repeatCycle ? "repeat" : "reverse");
    // The border setting shows only when the picture moves, so one of the two steps must not be
    // zero.
    if (!program && (h.stepX || h.stepY)) seen.insert(h.solidBorder ? "bouncing" : "wrapping");
    for (const FrameRecord& r : seq.records)
      if (r.offsetX || r.offsetY) seen.insert("frame offsets");
    for (const CycleStep& step : seq.steps) {
      const BYTE kind = step.stepFlags & stepFlag::branchKind;
      if (kind == branchKind::leftPressed) seen.insert("left button branch");
      // A counter branch with a limit of 0 is not counted as showing the feature.
      if (kind == branchKind::counterBelow && step.counterLimit) seen.insert("counter branch");
      if (step.stepFlags & stepFlag::integrate) seen.insert("integrate");
    }
    const BYTE continuing = h.playFlags & playFlag::continueMode;
    // Going on counts only from a cycle program and in one of these two modes, and the next file
    // must exist among the demonstrations.
    if (program && (continuing == continueMode::maintainWindow || continuing == continueMode::newWindow)) {
      EXPECT_TRUE(std::filesystem::exists(demoFolder() + "/" + h.nextFile))
          << demo.name << " goes on with " << h.nextFile;
      seen.insert("continue");
    }
  }
  // These names must match the inserted ones letter for letter. A new feature needs both an insert
  // above and an entry here, or its absence goes unnoticed.
  for (const char* feature :
       {"256 colours", "16 colours", "black transparent", "white transparent", "bitmap background", "repeat",
        "reverse", "bouncing", "wrapping", "frame offsets", "left button branch", "counter branch",
        "integrate", "continue"})
    EXPECT_TRUE(seen.count(feature)) << "no demonstration shows " << feature;
}

TEST_F(DemoFiles, IntroGoesOnWithWhatDoes) {
  const Loaded intro = load("INTRO");
  // The comparison is exact, case included, and the name carries no folder.
  EXPECT_STREQ(intro.header.nextFile, "WKVELU.ANS");
}
}  // namespace
