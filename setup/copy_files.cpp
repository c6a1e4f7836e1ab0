// Copying the chosen files with the disk questions, and the "INFO" window
// with its progress bar.
#include <climits>
#include <cstring>
#include <string>

#include "setup/setup.h"

namespace {

bool isPattern(const char* name) { return std::strpbrk(name, "*?") != nullptr; }

// The copy runs inside one command, so the window is painted here, its
// controls too: the bar is known once it has been drawn.
void paintInfo() {
  if (!InfoDialog) return;
  UpdateWindow(InfoDialog);
  for (HWND c = GetWindow(InfoDialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) UpdateWindow(c);
}

void showCopying(const char* name) {
  SetDlgItemText(InfoDialog, IdCopyingName, name);
  paintInfo();
}

// Lets the screen show the window's progress while the copy runs on.
void letScreenCatchUp() {
  MSG msg;
  // PM_NOREMOVE leaves the message in the queue, so input is looked at here but not taken out.
  PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE);
}

int askForDisk(int disk, UINT buttons) {
  char text[40];
  wsprintf(text, sizeof text, "Please insert disk no %d !", disk);
  return MessageBox(SetupDialog, text, "Request", buttons);
}

// A listed file (a program file, or a demonstration of one file): asks for
// its disk until it opens; a failure asks Retry or Cancel (program files) or
// OK or Cancel (demonstrations, where OK goes on). False when cancelled.
bool copyListedFile(const FileEntry& e, bool demonstration) {
  for (;;) {
    // TRUE resets EntryBytes, so a retried file is not counted twice in the progress.
    int result = copyFile(e.name, TRUE);
    if (result == 1) break;
    // Result 2 means the source did not open. With another disk due, that leads to the disk
    // question and not to an error; on the current disk it goes to the error question below.
    if (result == 2 && e.disk != CurrentDisk) {
      askForDisk(e.disk, MB_OK);
      continue;
    }
    int answer =
        MessageBox(SetupDialog, CopyErrorText, "Error", demonstration ? MB_OKCANCEL : MB_RETRYCANCEL);
    if (answer == IDCANCEL) return false;
    if (demonstration) break;
  }
  // The listed size is added even when a demonstration failed and the user went on, so the bar
  // still moves towards the total.
  CopiedKB = i16(CopiedKB + e.size);
  showProgress(CopiedKB);
  CurrentDisk = i16(e.disk);
  return true;
}

bool copyPattern(const FileEntry& e) {
  std::string pattern = std::string(SourceFolder) + e.name;
  find_t found{};
  // OK searches again, so the loop ends with a match or a cancel. CurrentDisk changes only after a
  // match, which keeps the disk question coming until then.
  while (_dos_findfirst(pattern.c_str(), _A_NORMAL, &found) != 0) {
    int answer = e.disk != CurrentDisk ? askForDisk(e.disk, MB_OKCANCEL)
                                       : MessageBox(SetupDialog, "Files not found !", "Error", MB_OKCANCEL);
    if (answer == IDCANCEL) return false;
  }
  CurrentDisk = i16(e.disk);
  // Only the first match resets EntryBytes; later ones add to it, since e.size is added once for
  // the whole pattern.
  BOOL first = TRUE;
  do {
    showCopying(found.name);
    if (copyFile(found.name, first) != 1 &&
        MessageBox(SetupDialog, CopyErrorText, "Error", MB_OKCANCEL) == IDCANCEL)
      return false;
    first = FALSE;
  } while (_dos_findnext(&found) == 0);
  CopiedKB = i16(CopiedKB + e.size);
  showProgress(CopiedKB);
  return true;
}

bool copyEverything() {
  char text[30];
  if (ProgramFilesChecked)
    for (UINT id = ProgramFileStrings; LoadString(SetupInstance, id, text, sizeof text); ++id) {
      FileEntry e = parseFileEntry(text);
      showCopying(e.name);
      if (!copyListedFile(e, false)) return false;
    }
  for (int i = 0; i < SelectedDemoCount; ++i) {
    if (!LoadString(SetupInstance, UINT(DemoFileStrings + SelectedDemos[i]), text, sizeof text)) break;
    FileEntry e = parseFileEntry(text);
    if (isPattern(e.name)) {
      if (!copyPattern(e)) return false;
    } else {
      showCopying(e.name);
      if (!copyListedFile(e, true)) return false;
    }
  }
  return true;
}

}  // namespace

FileEntry parseFileEntry(const char* text) {
  FileEntry e;
  auto number = [&](int& value) {
    while (*text == ' ') ++text;
    bool negative = *text == '-';
    if (negative || *text == '+') ++text;
    if (*text < '0' || *text > '9') return false;
    long long read = 0;
    while (*text >= '0' && *text <= '9') {
      read = read * 10 + (*text++ - '0');
      if (read > INT_MAX) return false;  // more than an int holds: not a number of the list
    }
    value = int(negative ? -read : read);
    return true;
  };
  if (!number(e.size) || *text++ != ';' || !number(e.disk) || *text++ != ';') return e;
  while (*text == ' ') ++text;
  std::size_t n = 0;
  while (text[n] && text[n] != ' ' && n + 1 < sizeof e.name) ++n;
  std::memcpy(e.name, text, n);
  e.name[n] = 0;
  return e;
}

int copyFiles() {
  // With both folders the same, _lcreat would empty each file before it was read, so nothing is
  // copied and the call counts as done.
  if (std::strcmp(SourceFolder, InstallPath) == 0) return 1;
  CurrentDisk = 1;
  CopiedKB = 0;
  CopyBufferBlock = GlobalAlloc(GMEM_MOVEABLE, CopyBufferSize);
  // One buffer serves every file and stays locked for the whole run. Without it copyFile creates
  // no file and reports a failure.
  CopyBuffer = CopyBufferBlock ? static_cast<BYTE*>(GlobalLock(CopyBufferBlock)) : nullptr;
  InfoDialog = CreateDialog(SetupInstance, "INFO", SetupDialog, INFO);
  paintInfo();
  bool done = copyEverything();
  // WM_DESTROY reaches INFO here, which drops the brush and the bar handle.
  if (InfoDialog) DestroyWindow(InfoDialog);
  InfoDialog = HWND();
  if (CopyBufferBlock) {
    GlobalUnlock(CopyBufferBlock);
    GlobalFree(CopyBufferBlock);
  }
  CopyBufferBlock = HGLOBAL();
  CopyBuffer = nullptr;
  return done ? 1 : 0;
}

int copyFile(const char* name, BOOL firstEntryFile) {
  CopyErrorText[0] = 0;
  if (firstEntryFile) EntryBytes = 0;
  std::string source = std::string(SourceFolder) + name;
  std::string destination = std::string(InstallPath) + name;
  HFILE in = _lopen(source.c_str(), OF_READ);
  if (in == HFILE_ERROR) {
    std::strcpy(CopyErrorText, "Unable to read source file!");
    return 2;
  }
  HFILE out = CopyBuffer ? _lcreat(destination.c_str(), 0) : HFILE_ERROR;
  if (out == HFILE_ERROR) {
    std::strcpy(CopyErrorText, "Unable to create destination file!");
    _lclose(in);
    return 3;
  }
  // A write that fails or falls short (a full disk) ends the copy; the
  // platform then keeps the new file from replacing anything.
  bool written = true;
  for (;;) {
    UINT got = _lread(in, CopyBuffer, CopyBufferSize);
    if (got == 0 || got == HFILE_ERROR_COUNT) break;
    if (_lwrite(out, CopyBuffer, got) != got) {
      written = false;
      break;
    }
    EntryBytes += got;
    // EntryBytes counts the current entry in thousands on top of the finished ones: 45000 bytes
    // with CopiedKB at 120 show 165.
    showProgress(int(EntryBytes / 1000 + DWORD(CopiedKB)));
    letScreenCatchUp();
  }
  _lclose(in);
  if (_lclose(out) == HFILE_ERROR) written = false;
  if (!written) {
    std::strcpy(CopyErrorText, "Unable to create destination file!");
    return 3;
  }
  return 1;
}

int createInstallPath() {
  std::size_t length = std::strlen(InstallPath);
  // Starts past a root such as "C:\" and makes one level per backslash, since _mkdir needs the
  // parent to exist: "C:\A\B\" gives "C:\A", then "C:\A\B". A last part without a closing
  // backslash is not made. _chdir tests for an existing folder and also makes it current.
  for (std::size_t i = 3; i < length; ++i) {
    if (InstallPath[i] != '\\') continue;
    std::string folder(InstallPath, i);
    if (_chdir(folder.c_str()) != 0 && _mkdir(folder.c_str()) != 0) return 0;
  }
  return 1;
}

namespace {
int ShownKB = -1;  // the progress last drawn, drawn again when the bar is repainted
}

void showProgress(int doneKB) {
  // Stored before the checks, so progress reported before the bar was first drawn appears with its
  // first painting.
  ShownKB = doneKB;
  if (!ProgressBar || !IsWindow(ProgressBar) || RequiredKB <= 0) return;
  int width = ProgressRect.right - ProgressRect.left, height = ProgressRect.bottom - ProgressRect.top;
  double total = RequiredKB;
  // With a width of 200, RequiredKB 800 and doneKB 200, filled is 50 pixels and percent 25. Above
  // 100 percent nothing is drawn and the last bar stays.
  int filled = int(width / total * doneKB);
  int percent = int(doneKB / total * 100);
  if (percent > 100 || percent < 0) return;
  HDC dc = GetDC(ProgressBar);
  HGDIOBJ oldBrush = SelectObject(dc, ProgressBrush);
  Rectangle(dc, 0, 0, filled, height);
  SelectObject(dc, oldBrush);
  char text[8];
  int n = wsprintf(text, sizeof text, "%d%%", percent);
  TextOut(dc, width / 2 - 10, height / 2 - 8, text, n);
  ReleaseDC(ProgressBar, dc);
}

BOOL INFO(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ProgressBrush = CreateSolidBrush(RGB(0, 0, 255));
      ShownKB = -1;
      return TRUE;
    case WM_DRAWITEM: {
      auto* item = LParamToPtr<DRAWITEMSTRUCT>(lParam);
      if (!item) return FALSE;
      ProgressBar = item->hwndItem;
      ProgressRect = item->rcItem;
      // The white area is drawn first, as showProgress paints only the filled part; it relies on
      // ProgressBar and ProgressRect being set above.
      if (item->itemAction & ODA_DRAWENTIRE) {
        HGDIOBJ old = SelectObject(item->hDC, GetStockObject(WHITE_BRUSH));
        Rectangle(item->hDC, 0, 0, ProgressRect.right - ProgressRect.left,
                  ProgressRect.bottom - ProgressRect.top);
        SelectObject(item->hDC, old);
        // Uncovering the bar repaints it: it keeps showing how far the copy is.
        if (ShownKB >= 0) showProgress(ShownKB);
      }
      return TRUE;
    }
    case WM_DESTROY:
      if (ProgressBrush) DeleteObject(ProgressBrush);
      ProgressBrush = HBRUSH();
      ProgressBar = HWND();
      (void)dialog;
      return TRUE;
  }
  return FALSE;
}
