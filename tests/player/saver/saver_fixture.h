// The player's screen saver on the null backend: a small sequence in
// memory, the window made by the player's own start-up, its hook in place.
#pragma once

#include <gtest/gtest.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <cstdio>
#include <string>

#include "gdi/dc_state.h"
#include "player/player.h"
#include "player/saver.h"

// Resets the display, the window system and the player's globals, then builds a one-frame sequence
// and the real player window, so each test starts with the show off. The helpers then drive that
// window by sent messages and simulated input, and the tests read the outcome from the shared
// globals.
class SaverTest : public ::testing::Test {
 protected:
  static constexpr DWORD TickMs = 55;
  static constexpr int Screen = 640, ScreenH = 480;

  void SetUp() override {
    w16::gdi::resetDisplay(Screen, ScreenH, 256);
    w16::automation::reset();
    w16::clearMessageBoxes();
    useSeqfileProgram(SeqfileProgram::Player);
    useEngineProgram(EngineProgram::Player);
    EngineProgramHooks = EngineHooks{};
    connectSaver();
    SaverActive = SaverEnding = PasswordSet = MenuOpen = FALSE;
    SaverPassword[0] = '\0';
    createFrameSurfaces();
    ScreenWidth = Screen;
    ScreenHeight = ScreenH;
    Sequence = newSequenceHeader();
    Sequence.playFlags |= playFlag::screenSaver;
    Sequence.saverDelay = 30;
    Sequence.windowWidth = 64;
    Sequence.windowHeight = 48;
    Sequence.backgroundColour = 3;
    // Draws through FrameDC and SaveUnderDC, so it follows createFrameSurfaces.
    makeFrame();
    ASSERT_TRUE(registerAnimationClass(HINSTANCE()));
    hwnd = createPlayerWindow(HINSTANCE());
    ASSERT_TRUE(hwnd);
    w16::automation::runUntilIdle();
  }

  void TearDown() override {
    // A test may have destroyed the window itself.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    cleanUpPlayer();
  }

  // One waiting tick of the animation timer, as the window receives it.
  void idleTicks(int n) {
    // SendMessage returns after the window procedure has run, so all n ticks are handled here
    // without waiting for the timer.
    for (int i = 0; i < n; ++i) SendMessage(hwnd, WM_TIMER, AnimationTimerId, 0);
  }
  // The show on, with the cursor at `at`.
  void showAt(POINT at) {
    // The cursor is in place before the show starts, so later moves count from `at`: 9 pixels keep
    // it on, 10 end it.
    w16::automation::mouseMove(at.x, at.y);
    w16::automation::runUntilIdle();
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    w16::automation::runUntilIdle();
    ASSERT_TRUE(SaverActive);
  }
  void lockWith(const char* password) {
    std::snprintf(SaverPassword, sizeof SaverPassword, "%s", password);
    PasswordSet = TRUE;
  }
  static int cursorCount() {
    // ShowCursor returns the count after its change: from 0 it gives 1, less 1 is 0, and the
    // second call restores it.
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return count;
  }
  static void moveTo(POINT p) { w16::automation::mouseMove(p.x, p.y); }
  static void run() { w16::automation::runUntilIdle(); }

  HWND hwnd{};

 private:
  static void makeFrame() {
    FrameWidth = FrameHeight = 8;
    FrameCount = 1;
    FrameBitmaps[0] = CreateCompatibleBitmap(FrameDC, 8, 8);
    SelectObject(FrameDC, FrameBitmaps[0]);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 8, 8};
    FillRect(FrameDC, &all, red);
    DeleteObject(red);
    SaveBitmap = CreateCompatibleBitmap(SaveUnderDC, 8, 8);
    // The frame is all red, so none of its pixels match this white.
    TransparentColour = RGB(255, 255, 255);
  }
};
