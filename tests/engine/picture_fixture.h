// Frames, buffer and save-under of the engine on memory surfaces, drawn and
// read as rows of letters.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "gdi/dc_state.h"
#include "letter_picture.h"

inline void fillColour(HDC dc, int width, int height, char c) {
  HBRUSH brush = CreateSolidBrush(letterColour(c));
  RECT r{0, 0, width, height};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Frames of one size in the frame store, each given as rows of letters, and
// the frame-sized save-under bitmap.
inline void makeFrameStore(const std::vector<Picture>& frames) {
  FrameHeight = int(frames[0].size());
  FrameWidth = int(frames[0][0].size());
  FrameCount = int(frames.size());
  for (int i = 0; i < FrameCount; ++i) {
    FrameBitmaps[i] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
    SelectObject(FrameDC, FrameBitmaps[i]);
    paint(FrameDC, 0, 0, frames[i]);
  }
  SaveBitmap = CreateCompatibleBitmap(SaveUnderDC, FrameWidth, FrameHeight);
}

// The frame store and the window's surfaces as the player makes them, with
// a memory surface standing in for the window.
class PictureTest : public ::testing::Test {
 protected:
  static constexpr int WindowWidth = 24;
  static constexpr int WindowHeight = 16;

  virtual int colours() const { return 256; }

  void SetUp() override {
    w16::gdi::resetDisplay(320, 200, colours());
    useSeqfileProgram(SeqfileProgram::Player);
    useEngineProgram(EngineProgram::Player);
    createFrameSurfaces();
    Sequence = newSequenceHeader();
    Sequence.windowWidth = WindowWidth;
    Sequence.windowHeight = WindowHeight;
    AnimationRect = RECT{0, 0, WindowWidth, WindowHeight};
    resetAnimationState();
    windowDC_ = CreateCompatibleDC(nullptr);
    windowBitmap_ = CreateCompatibleBitmap(FrameDC, WindowWidth, WindowHeight);
    oldWindowBitmap_ = SelectObject(windowDC_, windowBitmap_);
    fillColour(windowDC_, WindowWidth, WindowHeight, 'B');
  }

  void TearDown() override {
    SelectObject(windowDC_, oldWindowBitmap_);
    DeleteObject(windowBitmap_);
    DeleteDC(windowDC_);
    dropSurfaces();
    clearFrameStore();
    deleteFrameSurfaces();
  }

  // The frame store, with the surfaces the window would add.
  void makeFrames(const std::vector<Picture>& frames) {
    makeFrameStore(frames);
    SelectObject(SaveUnderDC, SaveBitmap);
    MaskDC = CreateCompatibleDC(nullptr);
    MaskBitmap = CreateBitmap(FrameWidth, FrameHeight, 1, 1, nullptr, 0);
    SelectObject(MaskDC, MaskBitmap);
  }

  void setTransparentBlack(bool black) {
    Sequence.transparentBlack = black;
    TransparentColour = black ? RGB(0, 0, 0) : RGB(255, 255, 255);
    SetBkColor(FrameDC, TransparentColour);
  }

  // A buffer holding the background colour `c`, as prepared on creation.
  void makeBuffer(char c) {
    Sequence.buildInMemory = 1;
    BufferDC = CreateCompatibleDC(nullptr);
    AnimationBuffer = CreateCompatibleBitmap(FrameDC, WindowWidth, WindowHeight);
    SelectObject(BufferDC, AnimationBuffer);
    fillColour(BufferDC, WindowWidth, WindowHeight, c);
  }

  void placePicture(int x, int y) {
    PosX = DrawnX = i16(x);
    PosY = DrawnY = i16(y);
  }

  Picture window(int x, int y, int w, int h) { return picture(windowDC_, x, y, w, h); }
  Picture buffer(int x, int y, int w, int h) { return picture(BufferDC, x, y, w, h); }

  HDC windowDC_;

 private:
  void dropSurfaces() {
    if (BufferDC) DeleteDC(BufferDC);
    if (AnimationBuffer) DeleteObject(AnimationBuffer);
    if (MaskDC) DeleteDC(MaskDC);
    if (MaskBitmap) DeleteObject(MaskBitmap);
    BufferDC = MaskDC = nullptr;
    AnimationBuffer = MaskBitmap = nullptr;
  }
  HBITMAP windowBitmap_;
  HBITMAP oldWindowBitmap_;
};
