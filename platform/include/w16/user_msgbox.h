// w16 USER message boxes and the beep.
//
// Each box writes one trace line "msgbox CAPTION TEXT BUTTONS ICON" (tab-
// separated), each beep "beep TYPE". The words used there:
//   BUTTONS: OK, OKCANCEL, ABORTRETRYIGNORE, YESNOCANCEL, YESNO, RETRYCANCEL
//   ICON:    NONE, STOP (MB_ICONHAND), QUESTION, EXCLAMATION, INFORMATION (MB_ICONASTERISK)
//   TYPE:    DEFAULT (0) or one of the ICON words; anything else as its number
// A box returns the ID chosen by the responder a test installed, otherwise the
// box's default button (MB_DEFBUTTON1..3 within its button set).
#pragma once

#include <w16/types.h>

#include <functional>
#include <string>
#include <vector>

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_NOFOCUS = 0x8000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_MODEMASK = 0x3000;
constexpr UINT MB_MISCMASK = 0xC000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType);
void MessageBeep(UINT wType);

namespace w16 {

struct MessageBoxRecord {
  HWND owner;
  std::string caption;
  std::string text;
  UINT type = 0;
};

// For tests: every box shown since the last clear, in order, and the beeps.
const std::vector<MessageBoxRecord>& shownMessageBoxes();
int beepCount();
void clearMessageBoxes();  // also resets the beep count

// For tests: chooses the answer of every following box (nullptr: the default button).
using MessageBoxResponder = std::function<int(const MessageBoxRecord&)>;
void setMessageBoxResponder(MessageBoxResponder responder);

// The words the trace line of a box gives for its buttons and its icon.
const char* messageBoxButtonsWord(UINT type);
const char* messageBoxIconWord(UINT type);

}  // namespace w16
