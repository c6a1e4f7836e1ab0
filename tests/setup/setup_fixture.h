// The installer on the null backend: drive A: holds two scratch disks with
// the files the program's file list names, C: is an empty scratch folder to
// install into, and message boxes are answered by the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <w16/automation.h>
#include <w16/w16.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/dc_state.h"
#include "kernel/dos_path.h"
#include "kernel/removable_drives.h"
#include "setup/setup.h"

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w16::automation::reset();
    w16::gdi::resetDisplay(1024, 768, 256);
    w16::clearMessageBoxes();
    std::string pattern = (std::filesystem::temp_directory_path() / "velsetup-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    for (const char* d : {"DISK1", "DISK2", "C"}) std::filesystem::create_directories(root + "/" + d);
    ASSERT_TRUE(w16::mapDisks('A', {root + "/DISK1", root + "/DISK2"}));
    ASSERT_TRUE(w16::mapDrive('C', root + "/C"));
    SetupInstance = HINSTANCE();
    SetupDialog = InfoDialog = ProgressBar = HWND();
    ::unsetenv("VELUMO_PROGMAN");
    // Unless a test answers: Cancel where a box has it, else OK.
    w16::setMessageBoxResponder([](const w16::MessageBoxRecord& box) {
      UINT buttons = box.type & MB_TYPEMASK;
      return buttons == MB_OKCANCEL || buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
    });
  }

  void TearDown() override {
    w16::setMessageBoxResponder(nullptr);
    w16::automation::reset();
    ::unsetenv("VELUMO_PROGMAN");
    w16::unmapDrive('A');
    w16::resetDrives();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Bytes that differ from file to file and from block to block.
  static std::string content(const std::string& name, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + name.size() * 31 + name[0]) & 0xFF);
    return bytes;
  }
  void write(const std::string& relative, std::size_t size) const {
    std::ofstream(root + "/" + relative, std::ios::binary) << content(relative, size);
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(root + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& relative) const { return std::filesystem::exists(root + "/" + relative); }

  // The files of the program's file list: programs on disk 1, the help file
  // and the demonstrations on disk 2. Sizes span more than one copy block.
  void writeDisks() const {
    write("DISK1/VELUMO.EXE", 40000);
    write("DISK1/README.TXT", 300);
    write("DISK1/VELPLAY.EXE", 20000);
    write("DISK2/VELUMO.HLP", 500);
    for (const char* f : {"INTRO.ANS", "IBACK.BMP", "IE.BMP", "WKVELU.ANS", "WKBACK.BMP", "BALL.ANS",
                          "BALL0.BMP", "TROLLEY.ANS", "TROLLEY.BMP"})
      write(std::string("DISK2/") + f, 1200);
  }
  static std::vector<std::string> diskFiles() {
    return {"DISK1/VELUMO.EXE", "DISK1/README.TXT", "DISK1/VELPLAY.EXE", "DISK2/VELUMO.HLP",
            "DISK2/INTRO.ANS",  "DISK2/IBACK.BMP",  "DISK2/IE.BMP",      "DISK2/WKVELU.ANS",
            "DISK2/WKBACK.BMP", "DISK2/BALL.ANS",   "DISK2/BALL0.BMP",   "DISK2/TROLLEY.ANS",
            "DISK2/TROLLEY.BMP"};
  }

  HWND openSetup() {
    HWND dialog = CreateDialog(SetupInstance, "SETUP", HWND(), INITPROC);
    EXPECT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    return dialog;
  }
  static std::string itemText(HWND dialog, int id) {
    char text[80];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  static void command(HWND dialog, int id, WORD code = 0) {
    SendMessage(dialog, WM_COMMAND, WPARAM(id), MAKELPARAM(GetDlgItem(dialog, id).value, code));
  }
  // Selects exactly these demonstrations as a click in the list would.
  static void selectDemos(HWND dialog, std::initializer_list<int> positions) {
    SendDlgItemMessage(dialog, IdDemoList, LB_SETSEL, FALSE, MAKELPARAM(WORD(-1), 0));
    for (int p : positions) SendDlgItemMessage(dialog, IdDemoList, LB_SETSEL, TRUE, MAKELPARAM(WORD(p), 0));
    command(dialog, IdDemoList, LBN_SELCHANGE);
  }

  // Message boxes shown, as "caption|text".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& b : w16::shownMessageBoxes()) out.push_back(b.caption + "|" + b.text);
    return out;
  }

  std::string root;
};
