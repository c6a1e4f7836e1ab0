// The "SETUP" dialog: what to install and where, its space read-outs, and
// the OK command that creates the folder, copies and starts the group.
#include <cstring>

#include "setup/setup.h"

namespace {

// Drives the installer from its start to the final message. setupMain prepares the picture and
// opens the dialog, and INITPROC passes the messages on to helpers that keep the shared KB totals
// in step with the check box, the list and the path field. OK ends up in install, which relies on
// those totals being current, then fixes InstallPath and SourceFolder before the copy loop needs
// them. After the copy the dialog stays open, because the program manager conversation continues
// through further messages to INITPROC.
constexpr COLORREF LightGray = RGB(192, 192, 192);

// Upper case as the desktop makes it, accented letters of the ANSI set included.
void upperCase(char* text) {
  for (; *text; ++text) {
    auto c = static_cast<unsigned char>(*text);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      c = static_cast<unsigned char>(c - 0x20);
    else if (c == 0x9A || c == 0x9C || c == 0x9E)
      c = static_cast<unsigned char>(c - 0x10);
    else if (c == 0xFF)
      c = 0x9F;
    *text = char(c);
  }
}

// Passing shown as false blanks the read-out instead of showing "0 KB".
void showKB(HWND dialog, int id, LONG kb, bool shown) {
  char text[20] = "";
  if (shown) wsprintf(text, sizeof text, "%ld KB", kb);
  SetDlgItemText(dialog, id, text);
}

void showRequired(HWND dialog) {
  // The sum is kept in 16 bits, so the chosen files together must stay within 32767 KB.
  RequiredKB = i16((ProgramFilesChecked ? ProgramFilesKB : 0) + DemoFilesKB);
  showKB(dialog, IdRequiredKB, RequiredKB, true);
}

void programFilesClicked(HWND dialog) {
  ProgramFilesChecked = !ProgramFilesChecked;
  CheckDlgButton(dialog, IdProgramFiles, ProgramFilesChecked ? 1 : 0);
  showKB(dialog, IdProgramKB, ProgramFilesKB, ProgramFilesChecked);
  showRequired(dialog);
}

void selectionChanged(HWND dialog) {
  int selected[MaxSelectedDemos] = {};
  // The list writes at most MaxSelectedDemos indices, so the loop below stays inside both arrays.
  // An error result is negative and counts as no selection.
  LRESULT n = SendDlgItemMessage(dialog, IdDemoList, LB_GETSELITEMS, MaxSelectedDemos, PtrToLParam(selected));
  SelectedDemoCount = n > 0 ? int(n) : 0;
  DemoFilesKB = 0;
  for (int i = 0; i < SelectedDemoCount; ++i) {
    SelectedDemos[i] = selected[i];
    char text[20];
    // The list index doubles as the string offset: row 2 takes its size from string 222. The
    // titles and the file strings must therefore keep the same order.
    if (!LoadString(SetupInstance, UINT(DemoFileStrings + selected[i]), text, sizeof text)) break;
    DemoFilesKB = i16(DemoFilesKB + parseFileEntry(text).size);
  }
  showKB(dialog, IdDemoKB, DemoFilesKB, DemoFilesKB != 0);
  showRequired(dialog);
}

// The drive the path field names, when it names one: the letter before a
// ':' after the first character.
bool pathDrive(HWND dialog, int& drive) {
  char text[64];
  GetDlgItemText(dialog, IdInstallPath, text, sizeof text);
  // The search skips the first character so that colon[-1] exists. An empty field is searched from
  // its terminator and finds nothing.
  const char* colon = std::strchr(text + (text[0] ? 1 : 0), ':');
  if (!colon) return false;
  // Clearing bit 0x20 folds lower case to upper: 'c' (0x63) becomes 'C' (0x43) and gives drive 2.
  // A character that is no letter gives a number outside 0 to 25, which readFreeSpace rejects.
  char letter = char(colon[-1] & ~0x20);
  drive = letter - 'A';
  return true;
}

void showFreeSpace(HWND dialog, int drive) {
  LONG kb = 0;
  if (!readFreeSpace(drive, kb)) return;
  AvailableKB = kb;
  showKB(dialog, IdAvailableKB, AvailableKB, true);
}

void pathChanged(HWND dialog) {
  int drive = 0;
  // EN_UPDATE arrives with every edit of the field, so the disk is asked only when the drive
  // letter has changed.
  if (!pathDrive(dialog, drive) || drive == InstallDrive) return;
  InstallDrive = i16(drive);
  showFreeSpace(dialog, drive);
}

void initDialog(HWND dialog) {
  SetupDialog = dialog;
  DdeServer = HWND();
  AckState = -1;
  InstallDrive = 2;
  ProgramFilesKB = 0;
  char text[64];
  // Loading stops at the first id without a string, so the ids must follow one another without a
  // gap.
  for (UINT id = ProgramFileStrings; LoadString(SetupInstance, id, text, sizeof text); ++id)
    ProgramFilesKB = i16(ProgramFilesKB + parseFileEntry(text).size);
  char title[30];
  for (UINT id = DemoTitleStrings; LoadString(SetupInstance, id, title, sizeof title); ++id)
    SendDlgItemMessage(dialog, IdDemoList, LB_ADDSTRING, 0, PtrToLParam(title));
  ProgramFilesChecked = TRUE;
  CheckDlgButton(dialog, IdProgramFiles, 1);
  showKB(dialog, IdProgramKB, ProgramFilesKB, true);
  // Index -1 selects all rows. LB_SETSEL sends no LBN_SELCHANGE, so selectionChanged is called by
  // hand; it needs the filled list, ProgramFilesKB and ProgramFilesChecked to be ready.
  SendDlgItemMessage(dialog, IdDemoList, LB_SETSEL, TRUE, MAKELPARAM(WORD(-1), 0));
  selectionChanged(dialog);
  SendDlgItemMessage(dialog, IdInstallPath, EM_LIMITTEXT, MaxInstallPath, 0);
  // C: (2) stands when the field names no drive, since pathDrive then leaves the variable alone.
  int drive = InstallDrive;
  pathDrive(dialog, drive);
  showFreeSpace(dialog, drive);
}

void install(HWND dialog) {
  if (RequiredKB == 0) {
    MessageBeep(0);
    return;
  }
  // A shortage only warns: OK goes on with the copy, Cancel returns to the dialog.
  if (RequiredKB > AvailableKB &&
      MessageBox(dialog, "Not enough space on destination", "Warning", MB_OKCANCEL) == IDCANCEL)
    return;
  // All that the field holds: a 48th character is not dropped.
  GetDlgItemText(dialog, IdInstallPath, InstallPath, MaxInstallPath + 1);
  upperCase(InstallPath);
  std::size_t length = std::strlen(InstallPath);
  // Testing for length 0 first avoids reading before the array. The buffer has room for the
  // longest case: 48 characters, the added backslash and the terminator make 50.
  if (length == 0 || InstallPath[length - 1] != '\\') std::strcat(InstallPath, "\\");
  char module[48];
  if (!GetModuleFileName(SetupInstance, module, sizeof module)) module[0] = 0;
  // Cuts the program's own path after its last '\\' or ':', so "A:\\SETUP.EXE" leaves "A:\\" as
  // the folder to copy from.
  char* end = module;
  for (char* p = module; *p; ++p)
    if (*p == '\\' || *p == ':') end = p + 1;
  *end = 0;
  std::strcpy(SourceFolder, module);
  if (!createInstallPath()) {
    MessageBox(dialog, "Unable to create path!", "ERROR", MB_OK);
    return;
  }
  // A cancelled copy leaves the dialog open with its choices, and no group is made.
  if (!copyFiles()) return;
  ProgramFilesChecked = IsDlgButtonChecked(dialog, IdProgramFiles) != 0;
  startProgmanConversation(dialog);
}

void drawItem(const DRAWITEMSTRUCT& item) {
  // Changes of focus or selection alone need no redraw, as these items look the same in either
  // state.
  if (!(item.itemAction & ODA_DRAWENTIRE)) return;
  const RECT& r = item.rcItem;
  int width = r.right - r.left, height = r.bottom - r.top;
  if (item.CtlID == IdPicture) {
    // Centres the picture: an item 178 wide leaves 5 pixels on either side.
    BitBlt(item.hDC, (width - SetupBitmapWidth) / 2, (height - SetupBitmapHeight) / 2, SetupBitmapWidth,
           SetupBitmapHeight, PictureDC, 0, 0, SRCCOPY);
    return;
  }
  if (item.CtlID != IdVerticalLine && item.CtlID != IdHorizontalLine) return;
  bool vertical = item.CtlID == IdVerticalLine;
  HGDIOBJ old = SelectObject(item.hDC, GetStockObject(BLACK_PEN));
  // A black line with a white one beside it looks like a groove. LineTo leaves out its end point,
  // so going to width or height still covers the last pixel.
  for (int line = 0; line < 2; ++line) {
    if (line == 1) SelectObject(item.hDC, GetStockObject(WHITE_PEN));
    MoveTo(item.hDC, vertical ? line : 0, vertical ? 0 : line);
    LineTo(item.hDC, vertical ? line : width, vertical ? height : line);
  }
  SelectObject(item.hDC, old);
}

}  // namespace

bool readFreeSpace(int drive, LONG& kb) {
  diskfree_t info{};
  // DOS numbers drives from 1 for A:, with 0 meaning the current drive, hence the + 1.
  if (drive < 0 || drive >= 26 || _dos_getdiskfree(unsigned(drive + 1), &info) != 0) return false;
  // Uses the same 1000-byte KB as the file entries, so the two can be compared: 1000 clusters of 4
  // sectors of 512 bytes give 2048.
  kb = LONG(DWORD(info.avail_clusters) * info.sectors_per_cluster * info.bytes_per_sector / 1000);
  return true;
}

BOOL INITPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initDialog(dialog);
      return TRUE;
    case WM_CTLCOLOR:
      // The low word of lParam is the control's window. FALSE leaves the path field in its default
      // colours, while the others get gray behind their text and a matching brush.
      if (HWND(LOWORD(DWORD(lParam))) == GetDlgItem(dialog, IdInstallPath)) return FALSE;
      SetBkColor(HDC(wParam), LightGray);
      return GetStockObject(LTGRAY_BRUSH).value;
    case WM_DRAWITEM:
      if (auto* item = LParamToPtr<DRAWITEMSTRUCT>(lParam)) drawItem(*item);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IdProgramFiles:
          if (HIWORD(DWORD(lParam)) == BN_CLICKED) programFilesClicked(dialog);
          return TRUE;
        case IdDemoList:
          if (HIWORD(DWORD(lParam)) == LBN_SELCHANGE) selectionChanged(dialog);
          return TRUE;
        case IdInstallPath:
          if (HIWORD(DWORD(lParam)) == EN_UPDATE) pathChanged(dialog);
          return TRUE;
        case IdInstall:
          install(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, SetupCancelled);
          return TRUE;
      }
      return FALSE;
    case WM_SETUPSTEP:
      setupStep(dialog, wParam);
      return TRUE;
    case WM_DDE_ACK:
      receiveAck(dialog, wParam, lParam);
      return TRUE;
  }
  return FALSE;
}

int setupMain(HINSTANCE instance, HINSTANCE previous) {
  if (previous) {
    MessageBox(HWND(), "Setup is currently running!", "Error", MB_OK);
    return 0;
  }
  SetupInstance = instance;
  PictureDC = CreateCompatibleDC(HDC());
  SetupBitmap = LoadBitmap(instance, MAKEINTRESOURCE(SetupBitmapId));
  // PictureDC must hold the bitmap before the dialog opens, because drawItem copies from it. The
  // bitmap selected before is kept for the clean-up, as a bitmap cannot be deleted while it is
  // selected into a DC.
  HGDIOBJ kept = SelectObject(PictureDC, SetupBitmap);
  int result = DialogBox(instance, "SETUP", HWND(), INITPROC);
  if (result == SetupProgramsInstalled)
    MessageBox(HWND(), "Velumo was installed sucessfully", "End of installation", MB_OK | MB_ICONINFORMATION);
  else if (result == SetupDemosInstalled)
    MessageBox(HWND(), "The selected files were installed sucessfully", "End of installation",
               MB_OK | MB_ICONINFORMATION);
  SelectObject(PictureDC, kept);
  DeleteDC(PictureDC);
  DeleteObject(SetupBitmap);
  PictureDC = HDC();
  SetupBitmap = HBITMAP();
  return 1;
}
