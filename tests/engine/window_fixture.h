// The animation window of the player (or the editor's preview) on the null
// backend: frames made in memory, the window on screen, its pixels read back.
#pragma once

#include <w16/automation.h>

#include <cstring>

#include "engine/picture_fixture.h"

// Drives the ANIMATION window procedure through real messages and checks what it draws, with no
// display needed. SetUp resets the display and the global Sequence and registers the window class;
// a test then adds frames, changes Sequence or adds a cycle program, and calls open(), after which
// ticks() moves the time on and client() reads pixels back as letters. The state lives in the
// engine's globals, so each test starts by setting it afresh.
class AnimationWindowTest : public ::testing::Test {
 protected:
  static constexpr int TickMs = 55;
  static constexpr int ClientWidth = 64;
  static constexpr int ClientHeight = 48;

  void SetUp() override {
    w16::gdi::resetDisplay(640, 480, 256);
    w16::automation::reset();
    useSeqfileProgram(SeqfileProgram::Player);
    useEngineProgram(EngineProgram::Player);
    EngineProgramHooks = EngineHooks{};
    SaverMode = FALSE;
    createFrameSurfaces();
    Sequence = newSequenceHeader();
    Sequence.windowWidth = ClientWidth;
    Sequence.windowHeight = ClientHeight;
    Sequence.startX = 8;
    Sequence.startY = 8;
    Sequence.backgroundColour = 3;  // green
    Sequence.cycleDelay = 0;
    Sequence.motionDelay = 0;
    WNDCLASS wc;
    wc.style = CS_OWNDC | CS_BYTEALIGNCLIENT;
    wc.lpfnWndProc = ANIMATION;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.lpszClassName = AnimationClassName;
    ASSERT_TRUE(RegisterClass(&wc));
  }

  void TearDown() override {
    // A test may have closed the window itself, hence IsWindow. The window goes before the frames
    // and surfaces it draws from.
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    clearFrameStore();
    deleteFrameSurfaces();
  }

  void makeFrames(const std::vector<Picture>& frames) { makeFrameStore(frames); }
  // Frames of one colour each, 8 x 8, white transparent.
  void makePlainFrames(const std::string& colours) {
    std::vector<Picture> frames;
    // "RG" gives two frames, one all red and one all green; a 'W' frame is wholly transparent
    // unless transparentBlack is set.
    for (char c : colours) frames.push_back(Picture(8, std::string(8, c)));
    makeFrames(frames);
  }

  // A cycle program of the given steps.
  void useProgram(const std::vector<CycleStep>& steps, BYTE extraFlags = 0) {
    Sequence.stepCount = i16(steps.size());
    CycleProgram = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(steps.size() * sizeof(CycleStep)));
    std::memcpy(GlobalLock(CycleProgram), steps.data(), steps.size() * sizeof(CycleStep));
    GlobalUnlock(CycleProgram);
    // Or-ed in, so play flags set earlier by the test stay.
    Sequence.playFlags |= BYTE(playFlag::useCycleProgram | extraFlags);
  }

  // The window as the player creates it, at (100, 80) on the screen.
  HWND open() {
    // Read from Sequence here, as are the window sizes below, so a test changes them before
    // open().
    TransparentColour = Sequence.transparentBlack ? RGB(0, 0, 0) : RGB(255, 255, 255);
    RECT outer{0, 0, Sequence.windowWidth, Sequence.windowHeight};
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY;
    // Grows the client rectangle by caption and frame; left and top may turn negative, so the size
    // passed on is a difference of edges.
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    hwnd = CreateWindowEx(exStyle, AnimationClassName, "Animation", style, 100, 80, outer.right - outer.left,
                          outer.bottom - outer.top, HWND(), HMENU(), HINSTANCE(), nullptr);
    EXPECT_TRUE(hwnd);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    w16::automation::runUntilIdle();
    return hwnd;
  }

  // ticks(3) runs 165 ms, three periods of TickMs.
  void ticks(int n) { w16::automation::runFor(DWORD(n * TickMs)); }

  Picture client(int x, int y, int w, int h) {
    HDC dc = GetDC(hwnd);
    Picture rows = picture(dc, x, y, w, h);
    ReleaseDC(hwnd, dc);
    return rows;
  }
  // A client point on the screen.
  POINT screenPoint(int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }
  void clickClient(int x, int y, w16::automation::Button button = w16::automation::Left) {
    POINT p = screenPoint(x, y);
    w16::automation::click(p.x, p.y, button);
    w16::automation::runUntilIdle();
  }

  HWND hwnd;
};

// The parameters put the commonly set fields first; CycleStep itself holds counter before x and
// target last. Frame, delay and counter are cut to a byte, so 256 becomes 0.
inline CycleStep step(int frame, int delay = 0, BYTE flags = 0, int x = 0, int y = 0, int target = 0,
                      int counter = 0) {
  return CycleStep{BYTE(frame), BYTE(delay), flags, BYTE(counter), i16(x), i16(y), WORD(target)};
}
