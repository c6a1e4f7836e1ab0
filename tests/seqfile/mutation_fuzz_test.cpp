// Mutated sequence and frame files (bit flips, cuts, field overwrites of valid
// files) must be read or refused without a crash or a read out of bounds; the
// sanitizer build checks the latter.
#include <random>

#include "bmp_builder.h"
#include "seqfile_fixture.h"
#include "sequence_bytes.h"

namespace {

constexpr int CasesPerFile = 250;

std::string mutate(std::string bytes, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 3);
  auto position = [&] { return std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random); };
  const int changes = 1 + int(random() % 4);
  for (int n = 0; n < changes && !bytes.empty(); ++n) {
    switch (kind(random)) {
      case 0:
        bytes[position()] ^= char(1 << (random() % 8));
        break;
      case 1:
        bytes.resize(position());
        break;
      case 2: {  // a 16- or 32-bit field overwritten with a value that often lies
        static const DWORD values[] = {0,          1,          0x7FFF, 0x8000, 0xFFFF,
                                       0xFFFFFFFF, 0x80000000, 1024,   65535,  261};
        const DWORD v = values[random() % std::size(values)];
        const std::size_t at = position() & ~std::size_t(1);
        const std::size_t width = random() % 2 ? 2 : 4;
        for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) bytes[at + i] = char(v >> (8 * i));
        break;
      }
      default:
        bytes[position()] = char(random());
        break;
    }
  }
  return bytes;
}

std::vector<std::string> validFrames() {
  std::vector<std::string> files;
  for (int bits : {1, 4, 8, 24}) {
    BmpSpec spec;
    spec.width = 13, spec.height = 7, spec.bitsPixel = bits;
    spec.pixel = [](int x, int y) { return DWORD(x * 7 + y * 3); };
    files.push_back(makeBmp(spec));
    spec.coreHeader = bits != 24;
    spec.topDown = bits == 24;
    files.push_back(makeBmp(spec));
  }
  // An RLE8 file: two runs, an end of line, a literal run, the end of the picture.
  BmpSpec rleSpec;
  rleSpec.width = 8, rleSpec.height = 2, rleSpec.bitsPixel = 8;
  std::string rle = makeBmp(rleSpec);
  rle.resize(14 + 40 + 1024);
  const char runs[] = {4, 1, 4, 2, 0, 0, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
  rle.append(runs, sizeof runs);
  rle[30] = 1;  // BI_RLE8
  files.push_back(rle);
  return files;
}

class MutationFuzz : public SeqfileTest {
 protected:
  void SetUp() override {
    SeqfileTest::SetUp();
    MaxFrameHeight = 16;  // a mutated size makes small frames, so many cases stay quick
  }
};

TEST_F(MutationFuzz, FrameReaderSurvivesMutatedBitmaps) {
  std::mt19937 random(7);
  int read = 0;
  for (const std::string& valid : validFrames()) {
    for (int i = 0; i < CasesPerFile; ++i) {
      folder.write("M.BMP", mutate(valid, random));
      setPath("D:\\M.BMP");
      clearFrameStore();
      read += readFrameFile(FirstFrame, 0);
      if (FrameCount == 1) {
        FrameBitmaps[1] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
        FrameCount = 2;
        readFrameFile(1, 0);
      }
    }
  }
  w16::clearMessageBoxes();
  EXPECT_GT(read, 0);  // some mutations still are pictures
}

TEST_F(MutationFuzz, SequenceReaderSurvivesMutatedSequences) {
  BmpSpec spec;
  spec.width = 6, spec.height = 5;
  folder.write("F0.BMP", makeBmp(spec));
  folder.write("F1.BMP", makeBmp(spec));
  const std::string valid = sequenceBytes(
      sequenceHeader(2, 3), {frameRecord("D:\\F%D.BMP"), frameRecord("F%D.BMP")},
      {CycleStep{0, 1, 0, 0, 5, 5, 0}, CycleStep{1, 1, 0xC0, 3, 0, 0, 0}, CycleStep{0, 0, 0, 0, 0, 0, 1}});
  std::mt19937 random(11);
  for (SeqfileProgram program : {SeqfileProgram::Player, SeqfileProgram::Editor}) {
    restartProgram(program, 256);
    MaxFrameHeight = 16;
    for (int i = 0; i < 2 * CasesPerFile; ++i) {
      folder.write("M.ANS", mutate(valid, random));
      setPath("D:\\M.ANS");
      loadSequence();
      ASSERT_GE(FrameCount, 0);
      ASSERT_LE(FrameCount, FrameCapacity);
      w16::clearMessageBoxes();
    }
  }
}

}  // namespace
