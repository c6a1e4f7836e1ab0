// The editor with one white frame open in the canvas, and the mouse driven
// over frame pixels as a user drives it: through the null backend's input
// queue, so the canvas's own mouse handling hands each event to the tools.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/editor/editor_fixture.h"

class ToolTest : public EditorTest {
 protected:
  static constexpr int White = 15;
  static constexpr int Ink = 4;      // dark blue
  static constexpr int Inside = 10;  // green

  virtual int frameWidth() const { return 32; }
  virtual int frameHeight() const { return 32; }

  void SetUp() override {
    EditorTest::SetUp();
    // The options last for one run of the editor; each test is a fresh run.
    FillShapes = 0;
    EllipseCenterOnPoint = 1;
    SpraySize = 1;
    PasteTransparent = 0;
    DrawTool = PreviousTool = ToolPoint;
    openBlankFrame(frameWidth(), frameHeight());
    useColours(Ink, Inside);
  }

  // A frame store of one frame, all white, shown in the canvas at zoom 8.
  void openBlankFrame(int width, int height) {
    FrameWidth = width;
    FrameHeight = height;
    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, width, height);
    UndoBitmap = CreateCompatibleBitmap(FrameDC, width, height);
    SelectObject(UndoDC, UndoBitmap);
    FrameCount = 1;
    CurrentFrame = 0;
    FrameRecords[0].frameSaved = 1;
    fillFrame(White);
    showViews(1);
    SendMessage(CanvasWindow, WM_CREATE, 0, 0);
    InvalidateRect(CanvasWindow, nullptr, FALSE);
    w16::automation::runUntilIdle();
  }

  void useColours(int current, int fill) {
    CurrentColour = current;
    FillColour = fill;
    makeColourTools();
  }

  void fillFrame(int index) {
    SelectObject(FrameDC, FrameBitmaps[0]);
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(WORD(index)));
    RECT all{0, 0, FrameWidth, FrameHeight};
    FillRect(FrameDC, &all, brush);
    DeleteObject(brush);
  }
  void setPixel(int x, int y, int index) {
    SelectObject(FrameDC, FrameBitmaps[0]);
    SetPixel(FrameDC, x, y, PALETTEINDEX(WORD(index)));
  }
  // The palette index of a frame pixel.
  int pixel(int x, int y) {
    SelectObject(FrameDC, FrameBitmaps[0]);
    return int(GetNearestPaletteIndex(CurrentPalette, GetPixel(FrameDC, x, y)));
  }
  // Every pixel of the frame, row by row.
  std::vector<int> framePixels() {
    std::vector<int> all;
    for (int y = 0; y < FrameHeight; ++y)
      for (int x = 0; x < FrameWidth; ++x) all.push_back(pixel(x, y));
    return all;
  }
  // A part of the frame as text: '.' white, '#' Ink, 'o' Inside, '?' others.
  std::vector<std::string> picture(int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
      std::string row;
      for (int x = left; x <= right; ++x) {
        const int p = pixel(x, y);
        row += p == White ? '.' : p == Ink ? '#' : p == Inside ? 'o' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
  // The pixels of a colour as (x, y) pairs.
  std::set<std::pair<int, int>> pixelsOf(int index) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < FrameHeight; ++y)
      for (int x = 0; x < FrameWidth; ++x)
        if (pixel(x, y) == index) found.insert({x, y});
    return found;
  }
  RECT boundsOf(int index) {
    RECT r{FrameWidth, FrameHeight, -1, -1};
    for (auto [x, y] : pixelsOf(index)) {
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x);
      r.bottom = std::max(r.bottom, y);
    }
    return r;
  }

  // The screen point at the centre of a frame pixel's cell.
  POINT cellPoint(int x, int y) const {
    POINT p{(x - ScrollX) * Zoom + Zoom / 2, (y - ScrollY) * Zoom + Zoom / 2};
    ClientToScreen(CanvasWindow, &p);
    return p;
  }
  void moveTo(int x, int y) {
    const POINT p = cellPoint(x, y);
    w16::automation::mouseMove(p.x, p.y);
    w16::automation::runUntilIdle();
  }
  void press(int x, int y, w16::automation::Button button = w16::automation::Left) {
    moveTo(x, y);
    const POINT p = cellPoint(x, y);
    w16::automation::mouseDown(p.x, p.y, button);
    w16::automation::runUntilIdle();
  }
  void release(int x, int y, w16::automation::Button button = w16::automation::Left) {
    moveTo(x, y);
    const POINT p = cellPoint(x, y);
    w16::automation::mouseUp(p.x, p.y, button);
    w16::automation::runUntilIdle();
  }
  void click(int x, int y, w16::automation::Button button = w16::automation::Left) {
    press(x, y, button);
    release(x, y, button);
  }
  // Press, a move to the end, release: a figure dragged with the tool.
  void drag(int tool, POINT from, POINT to) {
    DrawTool = tool;
    press(from.x, from.y);
    moveTo(to.x, to.y);
    release(to.x, to.y);
  }

  bool undoEnabled() const { return !greyed(IDM_UNDO); }
  void undo() {
    command(IDM_UNDO);
    w16::automation::runUntilIdle();
  }
};
