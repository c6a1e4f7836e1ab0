// w16 USER dialogs: templates from the program's resources, modal and
// modeless dialogs, the dialog manager's keyboard, the item calls, and the
// directory lists.
//
// A dialog template is a text resource (extension DLG) found by name:
//   caption "Open File"
//   style WS_POPUP | WS_CAPTION | DS_MODALFRAME
//   position 10 10
//   size 190 110
//   font 8 "System"
//   EDIT 202 "" 50 6 100 12 WS_TABSTOP | ES_AUTOHSCROLL
//   BUTTON 1 "OK" 10 90 40 14 BS_DEFPUSHBUTTON | WS_TABSTOP
// Each item line: class (or a quoted class name), id, text, x y width height
// in dialog units, then its styles (WS_CHILD | WS_VISIBLE always). Dialog
// units are a quarter of the system font's average width and an eighth of
// its height.
#pragma once

#include <w16/types.h>
#include <w16/user_messages.h>

constexpr DWORD DS_ABSALIGN = 0x01;  // position in screen coordinates
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;

constexpr UINT DM_GETDEFID = 0x0400;  // MAKELONG(id, DC_HASDEFID)
constexpr UINT DM_SETDEFID = 0x0401;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The window extra bytes a dialog class must reserve (DLGWINDOWEXTRA).
constexpr int DLGWINDOWEXTRA = 30;
// The result word of DefDlgProc's caller (SetWindowLong(dlg, DWL_MSGRESULT, ...)).
constexpr int DWL_MSGRESULT = 0;

// A resource name, or a number as a name ("#12").
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(std::uintptr_t(id)); }

// -1 when the template is missing or broken (the reason goes to stderr).
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc,
                       LPARAM initParam);
void EndDialog(HWND dialog, int result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();  // x low, y high

HWND GetDlgItem(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferSize);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// translated (may be null) says whether the text was a number in range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- Directory lists ---------------------------------------------------
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_ARCHIVE = 0x0020;
constexpr UINT DDL_POSTMSGS = 0x2000;
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;

// Splits path (a buffer of pathSize bytes) into a folder and a pattern,
// makes the folder current, fills the list box with the matching entries
// (subdirectories as "[NAME]", the parent "[..]", drives "[-c-]"), writes
// the current folder into the static control and leaves only the pattern in
// path. FALSE, and nothing changed, when the folder part names nothing.
int DlgDirList(HWND dialog, LPSTR path, int pathSize, int listBoxId, int staticId, UINT attributes);
// The selected entry into path: a folder as "NAME\", a drive as "C:", a file
// by name. TRUE when it is a folder or drive.
BOOL DlgDirSelect(HWND dialog, LPSTR path, int pathSize, int listBoxId);
