// The editor in-process on the null backend: started as velumo starts it,
// with its real main window "Animator" and children, and torn down after
// each test. Override the screen to test other displays:
//
//   class MyTest : public EditorTest {};
//   TEST_F(MyTest, Something) { command(IDM_GRID); EXPECT_FALSE(GridOn); }
//
// The start-up About box is skipped unless showSplash() says otherwise.
#pragma once

#include <gtest/gtest.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include "editor/frames/frames.h"
#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "gdi/dc_state.h"
#include "seqfile/seqfile.h"
#include "user/null_backend.h"

class EditorTest : public ::testing::Test {
 protected:
  virtual int screenWidth() const { return 1024; }
  virtual int screenHeight() const { return 768; }
  virtual int colours() const { return 256; }
  virtual bool showSplash() const { return false; }

  void SetUp() override {
    w16::gdi::resetDisplay(screenWidth(), screenHeight(), colours());
    w16::automation::reset();
    w16::clearMessageBoxes();
    startEditor();
  }

  void TearDown() override { stopEditor(); }

  // The start-up of velumo without a command line, up to a shown main window.
  void startEditor(HINSTANCE previous = nullptr) {
    EditorInstance = HINSTANCE(WORD(1));
    connectEditorHooks();
    numberInstance(previous);
    ASSERT_TRUE(registerEditorClasses(EditorInstance));
    setStartLayout(GetSystemMetrics(SM_CYSCREEN));
    prepareEditorSurfaces();
    loadEditorResources(EditorInstance);
    ASSERT_TRUE(createMainWindow(EditorInstance, SW_SHOWNORMAL));
    if (!showSplash()) {
      MSG msg;
      PeekMessage(&msg, MainWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    }
    pump();
  }

  // The main window's end and the clean-up after the loop.
  void stopEditor() {
    if (PreviewWindow && IsWindow(PreviewWindow)) DestroyWindow(PreviewWindow);
    if (MainWindow && IsWindow(MainWindow)) DestroyWindow(MainWindow);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    endEditor();
  }

  // Runs what is queued as the editor's own loop does: keys go through its
  // accelerator table first.
  void pump() {
    MSG msg;
    for (;;) {
      while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
          PostQuitMessage(int(msg.wParam));
          return;
        }
        if (MainWindow && Accelerators && TranslateAccelerator(MainWindow, Accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      if (!w16::backend::nullBackend().itemDue()) return;
    }
  }

  // A command as the menu or an accelerator sends it; a tool button's click.
  void command(WORD id) { SendMessage(MainWindow, WM_COMMAND, id, 0); }
  void buttonClick(WORD id) { SendMessage(MainWindow, WM_COMMAND, id, MAKELPARAM(0, BN_CLICKED)); }

  HMENU menu() const { return GetMenu(MainWindow); }
  bool greyed(WORD id) const { return GetMenuState(menu(), id, MF_BYCOMMAND) & MF_GRAYED; }
  bool checked(WORD id) const { return GetMenuState(menu(), id, MF_BYCOMMAND) & MF_CHECKED; }
  bool popupGreyed(int position) const {
    return GetMenuState(menu(), UINT(position), MF_BYPOSITION) & MF_GRAYED;
  }

  // Where a child window stands in the main window's client area.
  static RECT placeOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT topLeft{r.left, r.top};
    ScreenToClient(MainWindow, &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
  }

  // A screen point of the main window's client area.
  POINT screenPoint(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(MainWindow, &p);
    return p;
  }
};
