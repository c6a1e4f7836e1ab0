// A scratch folder on drive D: (made current) and the frame surfaces of a
// program on a display of the chosen colours, for every seqfile test.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "seqfile/seqfile.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "seqfile-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    root_ = ::mkdtemp(buf.data());
    w16::mapDrive('D', root_);
    w16::setCurrentDrive(3);
    w16::changeDirectory("D:\\");
  }
  ~ScratchFolder() {
    w16::resetDrives();
    w16::unmapDrive('D');
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string host(const std::string& relative) const { return root_ + "/" + relative; }
  void write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path(host(relative));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }
  void remove(const std::string& relative) const { std::filesystem::remove(host(relative)); }

 private:
  std::string root_;
};

// Sets PathBuffer (cut to its size, as the programs' buffers are).
inline void setPath(const std::string& path) {
  std::strncpy(PathBuffer, path.c_str(), PathBufferSize - 1);
  PathBuffer[PathBufferSize - 1] = '\0';
}

// A little-endian field of a file's bytes.
template <class T>
T fieldAt(const std::string& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// What the editor's canvas window does with each new palette; the screen stands in for it.
inline void realizePaletteOnScreen() {
  HDC screen = GetDC(nullptr);
  SelectPalette(screen, CurrentPalette, FALSE);
  RealizePalette(screen);
  ReleaseDC(nullptr, screen);
}

class SeqfileTest : public ::testing::Test {
 protected:
  void SetUp() override { startProgram(SeqfileProgram::Player, 256); }
  void TearDown() override { endProgram(); }

  // The frame surfaces as the program makes them at start-up, on a display of `colours`.
  void startProgram(SeqfileProgram program, int colours, int screenWidth = 1024, int screenHeight = 768) {
    w16::gdi::resetDisplay(screenWidth, screenHeight, colours);
    useSeqfileProgram(program);
    ProgramHooks = SeqfileHooks{};
    createFrameSurfaces();
    MaxFrameHeight = 580;
    ColourMode = 16;
    SaverMode = FALSE;
    Sequence = SequenceHeader{};
    MessageText[0] = '\0';
    SequenceFileName[0] = '\0';
    w16::clearMessageBoxes();
    w16::setMessageBoxResponder(nullptr);
  }
  void endProgram() {
    clearFrameStore();
    deleteFrameSurfaces();
  }
  void restartProgram(SeqfileProgram program, int colours) {
    endProgram();
    startProgram(program, colours);
  }

  // The colour a frame shows at (x, y).
  COLORREF framePixel(int frame, int x, int y) {
    SelectObject(FrameDC, FrameBitmaps[frame]);
    return GetPixel(FrameDC, x, y);
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : w16::shownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  ScratchFolder folder;
};

class EditorSeqfileTest : public SeqfileTest {
 protected:
  void SetUp() override { startProgram(SeqfileProgram::Editor, 256); }
};
