// The About box on the null backend, with its own pictures loaded beside it
// to say which pixel belongs where.
#pragma once

#include <gtest/gtest.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include "about/about.h"
#include "gdi/dc_state.h"

class AboutTest : public ::testing::Test {
 protected:
  static constexpr DWORD TickMs = 55;

  virtual int colours() const { return 256; }

  void SetUp() override {
    w16::gdi::resetDisplay(640, 480, colours());
    w16::automation::reset();
    picture = loaded("AHGR", pictureDC, pictureKept);
    ball = loaded("ACOR", ballDC, ballKept);
  }

  void TearDown() override {
    if (dialog && IsWindow(dialog)) {
      SendMessage(dialog, WM_LBUTTONDOWN, 0, 0);
      DestroyWindow(dialog);
    }
    SelectObject(pictureDC, pictureKept);
    SelectObject(ballDC, ballKept);
    DeleteDC(pictureDC);
    DeleteDC(ballDC);
    DeleteObject(picture);
    DeleteObject(ball);
  }

  // The box as a modeless dialog, painted, its timer running but not yet ticked.
  void open(int parameter = 0) {
    dialog = CreateDialogParam(HINSTANCE(), "ABOUT", HWND(), ABOUT, LPARAM(parameter));
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  void tick() { SendMessage(dialog, WM_TIMER, AboutTimerId, 0); }

  COLORREF shown(int x, int y) {
    HDC dc = GetDC(dialog);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(dialog, dc);
    return c;
  }
  COLORREF pictureAt(int x, int y) { return GetPixel(pictureDC, x, y); }
  // The picture with the ball's top edge at ballY (none for BallPathEnd + 1).
  COLORREF expectedWithBall(int x, int y, int ballY) {
    const int bx = x - BallX, by = y - ballY;
    if (bx >= 0 && bx < BallWidth && by >= 0 && by < BallHeight) {
      COLORREF b = GetPixel(ballDC, bx, by);
      if (b != RGB(255, 255, 255)) return b;
    }
    return pictureAt(x, y);
  }
  static bool inStar(int x, int y) {
    return x >= StarPlace.x && x < StarPlace.x + StarWidth && y >= StarPlace.y &&
           y < StarPlace.y + StarHeight;
  }
  // Pixels of the ball's column that differ from the picture with the ball
  // at ballY; the star's rectangle is left out (a star copy may cover the ball).
  int wrongInBallColumn(int ballY) {
    int wrong = 0;
    for (int y = 0; y < AboutHeight; ++y)
      for (int x = BallX - 2; x < BallX + BallWidth + 2; ++x)
        if (!inStar(x, y) && shown(x, y) != expectedWithBall(x, y, ballY)) ++wrong;
    return wrong;
  }

  HWND dialog{};
  HDC pictureDC{}, ballDC{};
  HBITMAP picture{}, ball{};

 private:
  static HBITMAP loaded(const char* name, HDC& dc, HBITMAP& kept) {
    HBITMAP bitmap = LoadBitmap(HINSTANCE(), name);
    EXPECT_TRUE(bitmap) << name;
    dc = CreateCompatibleDC(HDC());
    kept = SelectObject(dc, bitmap);
    return bitmap;
  }
  HBITMAP pictureKept{}, ballKept{};
};
