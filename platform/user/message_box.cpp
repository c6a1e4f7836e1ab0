// Interim message boxes: traced, recorded for tests, answered by a responder
// or the default button. A real dialog replaces the answering later.
#include <w16/user_msgbox.h>

#include <string>
#include <vector>

#include "kernel/trace.h"

namespace w16 {
namespace {
std::vector<MessageBoxRecord>& records() {
  static std::vector<MessageBoxRecord> shown;
  return shown;
}
int Beeps = 0;
MessageBoxResponder& responder() {
  static MessageBoxResponder chosen;
  return chosen;
}

std::vector<int> buttonIds(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int defaultButton(UINT type) {
  std::vector<int> ids = buttonIds(type);
  std::size_t which = (type & MB_DEFMASK) >> 8;
  return which < ids.size() ? ids[which] : ids.front();
}
}  // namespace

const char* messageBoxButtonsWord(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return "OKCANCEL";
    case MB_ABORTRETRYIGNORE:
      return "ABORTRETRYIGNORE";
    case MB_YESNOCANCEL:
      return "YESNOCANCEL";
    case MB_YESNO:
      return "YESNO";
    case MB_RETRYCANCEL:
      return "RETRYCANCEL";
    default:
      return "OK";
  }
}

const char* messageBoxIconWord(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return "STOP";
    case MB_ICONQUESTION:
      return "QUESTION";
    case MB_ICONEXCLAMATION:
      return "EXCLAMATION";
    case MB_ICONASTERISK:
      return "INFORMATION";
    default:
      return "NONE";
  }
}

const std::vector<MessageBoxRecord>& shownMessageBoxes() { return records(); }
int beepCount() { return Beeps; }
void clearMessageBoxes() {
  records().clear();
  Beeps = 0;
}
void setMessageBoxResponder(MessageBoxResponder chosen) { responder() = std::move(chosen); }

}  // namespace w16

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType) {
  w16::MessageBoxRecord box{hWndParent, lpCaption ? lpCaption : "Error", lpText ? lpText : "", wType};
  w16::trace(
      {"msgbox", box.caption, box.text, w16::messageBoxButtonsWord(wType), w16::messageBoxIconWord(wType)});
  w16::records().push_back(box);
  if (w16::responder()) return w16::responder()(box);
  return w16::defaultButton(wType);
}

void MessageBeep(UINT wType) {
  ++w16::Beeps;
  std::string type;
  if (wType == 0)
    type = "DEFAULT";
  else if ((wType & ~MB_ICONMASK) == 0)
    type = w16::messageBoxIconWord(wType);
  else
    type = std::to_string(wType);
  w16::trace({"beep", type});
}
