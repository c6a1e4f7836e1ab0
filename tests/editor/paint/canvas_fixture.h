// The editor with frames open: a frame store made in memory (each frame
// given as rows of letters), the views shown and laid out for it; the
// canvas and the view read back from the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "letter_picture.h"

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
      paint(FrameDC, 0, 0, frames[std::size_t(i)]);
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

  // Letters of a window's client area as the screen shows it.
  static Picture shown(HWND window, int x, int y, int width, int height) {
    HDC dc = GetDC(window);
    Picture rows = picture(dc, x, y, width, height);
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

  // Runs a menu command whose dialog `drive` works while it waits for input;
  // `drive` must end the dialog.
  void withDialog(WORD id, const std::function<void(HWND)>& drive) {
    HWND dialog = nullptr;
    w16::automation::callback([&] {
      dialog = GetActiveWindow();
      drive(dialog);
    });
    command(id);
    w16::automation::runUntilIdle();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog ended";
  }

  void zoomTo(int index) {
    ZoomIndex = index;
    buttonClick(ZoomButtonId);
    w16::automation::runUntilIdle();
  }
};
