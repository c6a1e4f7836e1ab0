// The editor with frames open: a frame store made in memory (each frame
// given as rows of letters, K black, W white, R red, G green, B blue,
// Y yellow), the views shown and laid out for it; the canvas and the view
// read back from the screen.
#pragma once

#include <string>
#include <vector>

#include "editor/editor_fixture.h"

using Picture = std::vector<std::string>;

inline COLORREF letterColour(char c) {
  switch (c) {
    case 'K':
      return RGB(0, 0, 0);
    case 'W':
      return RGB(255, 255, 255);
    case 'R':
      return RGB(255, 0, 0);
    case 'G':
      return RGB(0, 255, 0);
    case 'B':
      return RGB(0, 0, 255);
    case 'Y':
      return RGB(255, 255, 0);
    case 'O':
      return RGB(128, 128, 0);
  }
  return RGB(1, 2, 3);
}

inline char colourLetter(COLORREF colour) {
  for (char c : std::string("KWRGBYO"))
    if (letterColour(c) == colour) return c;
  return '?';
}

class CanvasTest : public EditorTest {
 protected:
  // Frames of one size and one colour each.
  void openPlainFrames(int count, int width, int height, char colour = 'W') {
    std::vector<Picture> frames(std::size_t(count),
                                Picture(std::size_t(height), std::string(std::size_t(width), colour)));
    openFrames(frames);
  }

  void openFrames(const std::vector<Picture>& frames) {
    FrameHeight = int(frames[0].size());
    FrameWidth = int(frames[0][0].size());
    FrameCount = int(frames.size());
    CurrentFrame = 0;
    for (int i = 0; i < FrameCount; ++i) {
      FrameBitmaps[std::size_t(i)] = CreateCompatibleBitmap(FrameDC, FrameWidth, FrameHeight);
      SelectObject(FrameDC, FrameBitmaps[std::size_t(i)]);
      paint(FrameDC, frames[std::size_t(i)]);
      FrameRecords[std::size_t(i)].frameSaved = 1;
    }
    UndoBitmap = CreateCompatibleBitmap(UndoDC, FrameWidth, FrameHeight);
    SelectObject(UndoDC, UndoBitmap);
    TransparentColour = RGB(255, 255, 255);
    StripScroll = 0;
    ScrollX = ScrollY = 0;
    showViews(1);
    relayoutViews();
    w16::automation::runUntilIdle();
  }

  static void paint(HDC dc, const Picture& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) SetPixel(dc, int(c), int(r), letterColour(rows[r][c]));
  }

  // Letters of a window's client area as the screen shows it.
  static Picture shown(HWND window, int x, int y, int width, int height) {
    HDC dc = GetDC(window);
    Picture rows(std::size_t(height), std::string(std::size_t(width), '?'));
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c)
        rows[std::size_t(r)][std::size_t(c)] = colourLetter(GetPixel(dc, x + c, y + r));
    ReleaseDC(window, dc);
    return rows;
  }

  static char framePixel(int frame, int x, int y) {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
    return colourLetter(GetPixel(FrameDC, x, y));
  }

  static void setFramePixel(int frame, int x, int y, char colour) {
    SelectObject(FrameDC, FrameBitmaps[std::size_t(frame)]);
    SetPixel(FrameDC, x, y, letterColour(colour));
  }

  // Mouse messages as the canvas gets them (client coordinates).
  static void canvasMessage(UINT message, WPARAM keys, int x, int y) {
    SendMessage(CanvasWindow, message, keys, MAKELPARAM(WORD(x), WORD(y)));
  }

  // A repaint of a window as the message loop would do it now.
  static void repaint(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
  }

  static bool needsPaint(HWND window) {
    RECT r;
    return GetUpdateRect(window, &r, FALSE) != 0;
  }

  void zoomTo(int index) {
    ZoomIndex = index;
    buttonClick(ZoomButtonId);
    w16::automation::runUntilIdle();
  }
};
