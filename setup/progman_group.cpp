// The group and its items, made by a DDE conversation with the program
// manager inside the still open "SETUP" dialog: one command at a time, each
// waiting for its acknowledgement, driven by WM_SETUPSTEP.
#include <cstring>
#include <string>

#include "setup/setup.h"

namespace {

constexpr const char* ProgmanName = "PROGMAN";

// A command argument the command language would split (a path with a comma
// or a bracket) goes in quotes; DOS paths never hold a quote.
std::string argument(const std::string& text) {
  return text.find_first_of(",()[]") == std::string::npos ? text : "\"" + text + "\"";
}

void setStates(int ack, int nack) {
  AckState = i16(ack);
  NackState = i16(nack);
}

void initiate(HWND dialog) {
  ATOM application = GlobalAddAtom(ProgmanName);
  ATOM topic = GlobalAddAtom(ProgmanName);
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(dialog.value), MAKELPARAM(application, topic));
  GlobalDeleteAtom(application);
  GlobalDeleteAtom(topic);
}

void addDemonstrationItem(HWND dialog, int j) {
  if (j >= SelectedDemoCount) {
    PostMessage(dialog, WM_SETUPSTEP, 999, 0);
    return;
  }
  int position = SelectedDemos[j];
  char base[20], title[30];
  if (!LoadString(SetupInstance, UINT(DemoBaseStrings + position), base, sizeof base)) {
    PostMessage(dialog, WM_SETUPSTEP, 999, 0);
    return;
  }
  LoadString(SetupInstance, UINT(DemoTitleStrings + position), title, sizeof title);
  const char* dash = std::strchr(title, '-');
  std::string itemTitle = dash ? dash + 1 : title;
  std::string command = "[AddItem(" + argument(std::string(InstallPath) + "VELPLAY.EXE " + base + ".ANS") +
                        "," + argument(itemTitle) + ",,0)]";
  int last = j + 1 >= SelectedDemoCount;
  setStates(last ? (ProgramFilesChecked ? 998 : 997) : 5 + j, 999);
  sendExecute(dialog, command.c_str());
}

}  // namespace

void startProgmanConversation(HWND dialog) {
  DdeServer = HWND();
  setStates(1, 999);
  PostMessage(dialog, WM_SETUPSTEP, 0, 0);
}

void setupStep(HWND dialog, int state) {
  switch (state) {
    case 0:
      initiate(dialog);
      return;
    case 1:
      setStates(2, 2);
      sendExecute(dialog, "[ShowGroup(VELUMO,1)]");
      return;
    case 2:
      setStates(ProgramFilesChecked ? 3 : 4, 999);
      sendExecute(dialog, "[CreateGroup(VELUMO,)]");
      return;
    case 3: {
      setStates(SelectedDemoCount > 0 ? 4 : 998, 999);
      std::string command = "[AddItem(" + argument(std::string(InstallPath) + "VELUMO.EXE") + ",Velumo,,0)]";
      sendExecute(dialog, command.c_str());
      return;
    }
    default:
      if (state < 10) {
        addDemonstrationItem(dialog, state - 4);
        return;
      }
      if (DdeServer) {
        AckState = -1;
        PostMessage(DdeServer, WM_DDE_TERMINATE, WPARAM(dialog.value), 0);
      }
      EndDialog(dialog, 999 - state);
  }
}

bool sendExecute(HWND dialog, const char* command) {
  if (!DdeServer) return false;
  std::size_t length = std::strlen(command);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(length + 1));
  if (!block) return false;
  if (char* text = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(text, command, length + 1);
    GlobalUnlock(block);
  }
  if (!PostMessage(DdeServer, WM_DDE_EXECUTE, WPARAM(dialog.value), MAKELPARAM(0, block.value))) {
    GlobalFree(block);
    return false;
  }
  return true;
}

void receiveAck(HWND dialog, WPARAM wParam, LPARAM lParam) {
  HWND sender{wParam};
  WORD low = LOWORD(DWORD(lParam)), high = HIWORD(DWORD(lParam));
  bool positive = false;
  if (!DdeServer) {
    char name[20];
    UINT n = GlobalGetAtomName(ATOM(low), name, sizeof name);
    positive = n > 0 && std::strcmp(name, ProgmanName) == 0;
    if (positive) DdeServer = sender;
    GlobalDeleteAtom(ATOM(low));
    GlobalDeleteAtom(ATOM(high));
  } else if (sender != DdeServer) {
    // Another window answering the initiate: only the first answer names the
    // server, so this conversation is ended at once.
    GlobalDeleteAtom(ATOM(low));
    GlobalDeleteAtom(ATOM(high));
    PostMessage(sender, WM_DDE_TERMINATE, WPARAM(dialog.value), 0);
    return;
  } else {
    positive = (low & DDE_FACK) != 0;
    GlobalFree(HGLOBAL(high));
  }
  if (AckState > 0) PostMessage(dialog, WM_SETUPSTEP, WPARAM(positive ? AckState : NackState), 0);
}
