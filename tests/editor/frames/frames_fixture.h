// The editor in-process with a scratch folder as drive D: (current), and the
// means to drive the frame list's dialogs and questions the way a user does.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "kernel/dos_path.h"

// Frame colours that every colour mode shows exactly (standard colours).
inline constexpr COLORREF Red = RGB(128, 0, 0);
inline constexpr COLORREF Green = RGB(0, 128, 0);
inline constexpr COLORREF Blue = RGB(0, 0, 128);
inline constexpr COLORREF Olive = RGB(128, 128, 0);
inline constexpr COLORREF Purple = RGB(128, 0, 128);
inline constexpr COLORREF Teal = RGB(0, 128, 128);
inline constexpr COLORREF White = RGB(255, 255, 255);
inline constexpr COLORREF Black = RGB(0, 0, 0);

class FramesTest : public EditorTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "frames-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    EditorTest::SetUp();
    w16::mapDrive('D', root_);
    w16::setCurrentDrive(3);
    w16::changeDirectory("D:\\");
    w16::setMessageBoxResponder([this](const w16::MessageBoxRecord& box) {
      boxes.push_back(box);
      // Messages with only OK take none of the prepared answers.
      if ((box.type & MB_TYPEMASK) == MB_OK) return IDOK;
      if (answers.empty()) return defaultAnswer(box.type);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  void TearDown() override {
    w16::setMessageBoxResponder(nullptr);
    EditorTest::TearDown();
    w16::resetDrives();
    w16::unmapDrive('D');
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static int defaultAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
      case MB_YESNOCANCEL:
      case MB_YESNO:
        return IDYES;
      default:
        return IDOK;
    }
  }

  // ---- Files of the scratch folder ----
  std::string host(const std::string& relative) const { return root_ + "/" + relative; }
  std::string readHost(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeHost(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(host(relative)).parent_path());
    std::ofstream(host(relative), std::ios::binary) << bytes;
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

  // ---- Dialogs ----

  // Runs action on the next dialog the program waits in. A dialog that
  // never opens leaves nothing behind: the action is dropped.
  void onDialog(std::function<void(HWND)> action) {
    w16::automation::callback([action] {
      HWND dialog = GetActiveWindow();
      if (dialog && dialog != MainWindow) action(dialog);
    });
  }
  static void press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(GetDlgItem(dialog, id).value, BN_CLICKED));
  }
  static std::string itemText(HWND dialog, int id) {
    char text[80] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static std::string caption(HWND window) {
    char text[80] = {};
    GetWindowText(window, text, sizeof text);
    return text;
  }
  // The file dialog's answer: a typed path and OK.
  void chooseFile(const std::string& path) {
    onDialog([path](HWND dialog) {
      SetDlgItemText(dialog, 202, path.c_str());
      press(dialog, IDOK);
    });
  }
  void cancelDialog() {
    onDialog([](HWND dialog) { press(dialog, IDCANCEL); });
  }

  // New Frame through NEWDLG; name empty keeps the dialog's default.
  void newFrame(int width, int height, int colours = 256, const std::string& name = "") {
    onDialog([=](HWND dialog) {
      if (!name.empty()) SetDlgItemText(dialog, 101, name.c_str());
      SetDlgItemInt(dialog, 211, UINT(width), FALSE);
      SetDlgItemInt(dialog, 212, UINT(height), FALSE);
      const int button = colours == 2 ? 222 : colours == 16 ? 223 : 224;
      CheckRadioButton(dialog, 222, 224, button);
      press(dialog, IDOK);
    });
    command(IDM_NEW);
    w16::automation::runUntilIdle();
  }

  // A sequence of frames, each filled with its colour, all saved to their
  // files or all modified.
  void makeFrames(const std::vector<COLORREF>& colours, int width = 40, int height = 30) {
    newFrame(width, height, 256);
    for (std::size_t i = 1; i < colours.size(); ++i) {
      CurrentFrame = int(i) - 1;
      command(IDM_INSERTFRAME);
    }
    CurrentFrame = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) paint(int(i), colours[i]);
  }
  void markAllSaved() {
    for (int i = 0; i < FrameCount; ++i) FrameRecords[std::size_t(i)].frameSaved = 1;
  }

  // ---- Frame pictures ----
  void paint(int frame, COLORREF colour, int x = 0, int y = 0, int w = -1, int h = -1) {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
    HBRUSH brush = CreateSolidBrush(colour);
    HBRUSH before = SelectObject(FrameDC, brush);
    PatBlt(FrameDC, x, y, w < 0 ? FrameWidth : w, h < 0 ? FrameHeight : h, PATCOPY);
    SelectObject(FrameDC, before);
    DeleteObject(brush);
  }
  COLORREF pixel(int frame, int x, int y) {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
    return GetPixel(FrameDC, x, y);
  }
  std::string name(int frame) const { return FrameRecords[std::size_t(frame)].fileName; }
  bool saved(int frame) const { return FrameRecords[std::size_t(frame)].frameSaved != 0; }

  // ---- The cycle program ----
  void useCycleSteps(const std::vector<int>& frames) {
    if (CycleProgram) GlobalFree(CycleProgram);
    CycleProgram = GlobalAlloc(GHND, DWORD(frames.size() * sizeof(CycleStep)));
    auto* steps = static_cast<CycleStep*>(GlobalLock(CycleProgram));
    for (std::size_t i = 0; i < frames.size(); ++i) steps[i].frameIndex = BYTE(frames[i]);
    GlobalUnlock(CycleProgram);
    Sequence.stepCount = i16(frames.size());
  }
  std::vector<int> cycleSteps() const {
    std::vector<int> frames;
    const auto* steps = static_cast<const CycleStep*>(GlobalLock(CycleProgram));
    for (int i = 0; i < Sequence.stepCount; ++i) frames.push_back(steps[i].frameIndex);
    GlobalUnlock(CycleProgram);
    return frames;
  }

  // ---- Questions ----
  std::vector<int> answers;  // the answers to the next message boxes, in order
  std::vector<w16::MessageBoxRecord> boxes;
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes) texts.push_back(box.text);
    return texts;
  }

 private:
  std::string root_;
};
