// A fresh window system per test, a window class whose procedure logs the
// messages it gets, and helpers to create windows of it.
#pragma once

#include <gtest/gtest.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <functional>
#include <string>
#include <vector>

struct LoggedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class UserTest : public ::testing::Test {
 public:
  // Runs before DefWindowProc for every message when set; answering
  // kDefault lets DefWindowProc answer.
  static constexpr LRESULT kDefault = 0x7FFFFFFF;
  static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers "Logger" (and "LoggerDbl" with CS_DBLCLKS) once per test.
  HWND createLogged(DWORD style, int x, int y, int w, int h, HWND parent = HWND(), DWORD exStyle = 0,
                    const char* className = "Logger");
  // The logged message numbers since the last clear, without the chatter
  // of hit testing and cursor setting.
  std::vector<UINT> messages(HWND hwnd = HWND()) const;
  std::vector<LoggedMessage> logged(UINT message) const;
  void clearLog();
};

// Message names for readable failures.
std::string messageName(UINT message);
std::string messageList(const std::vector<UINT>& messages);
