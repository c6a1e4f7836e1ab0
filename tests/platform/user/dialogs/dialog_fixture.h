// A fresh window system per test, with the test's own dialog templates,
// menus and accelerator tables registered as resources.
#pragma once

#include <gtest/gtest.h>
#include <w16/automation.h>
#include <w16/user_clipboard.h>
#include <w16/user_controls.h>
#include <w16/user_dialogs.h>
#include <w16/user_help.h>
#include <w16/user_menus.h>
#include <w16/w16.h>

#include <functional>
#include <string>
#include <vector>

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a resource (type DLG, MNU or ACC) for this test.
  void addResource(const std::string& name, const std::string& type, const std::string& text);

  // A plain top-level window to own dialogs and carry menus.
  HWND createOwner(const char* title = "Owner", DWORD style = WS_OVERLAPPEDWINDOW);

  // The centre of a control on the screen.
  static POINT centreOf(HWND control);
  static void clickOn(HWND control);
};

// A dialog procedure that runs a test's handler; the commands it got are
// kept in order.
struct DialogScript {
  static std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> handler;
  static std::vector<std::pair<WORD, WORD>> commands;  // (id, notification)
  static BOOL CALLBACK_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
