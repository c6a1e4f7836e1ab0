// w16 USER controls: the BUTTON, STATIC, EDIT, LISTBOX, COMBOBOX and
// SCROLLBAR classes, owner drawing, and the scroll bars of windows.
//
// A control tells its parent through WM_COMMAND: wParam the control's id,
// lParam MAKELONG(control window, notification code).
#pragma once

#include <w16/types.h>

// ---- Buttons -----------------------------------------------------------
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_LEFTTEXT = 0x20;

constexpr UINT BM_GETCHECK = 0x0400;
constexpr UINT BM_SETCHECK = 0x0401;
constexpr UINT BM_GETSTATE = 0x0402;  // 0x03 check, 0x04 pushed, 0x08 focus
constexpr UINT BM_SETSTATE = 0x0403;  // wParam non-zero: shown pushed
constexpr UINT BM_SETSTYLE = 0x0404;  // wParam the style, lParam non-zero: redraw

constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_PAINT = 1;
constexpr WORD BN_HILITE = 2;
constexpr WORD BN_UNHILITE = 3;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;

// ---- Statics -----------------------------------------------------------
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;  // the text names the icon resource
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_USERITEM = 0x0A;  // the program paints it
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr UINT STM_SETICON = 0x0400;
constexpr UINT STM_GETICON = 0x0401;

// ---- Edits -------------------------------------------------------------
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;  // accepted; cp1252 text needs no conversion

constexpr UINT EM_GETSEL = 0x0400;  // MAKELONG(start, end)
constexpr UINT EM_SETSEL = 0x0401;  // lParam MAKELONG(start, end); end -1: to the end
constexpr UINT EM_GETRECT = 0x0402;
constexpr UINT EM_SETRECT = 0x0403;
constexpr UINT EM_SETRECTNP = 0x0404;
constexpr UINT EM_SCROLL = 0x0405;
constexpr UINT EM_LINESCROLL = 0x0406;
constexpr UINT EM_GETMODIFY = 0x0408;
constexpr UINT EM_SETMODIFY = 0x0409;
constexpr UINT EM_GETLINECOUNT = 0x040A;
constexpr UINT EM_LINEINDEX = 0x040B;
constexpr UINT EM_LINELENGTH = 0x0411;
constexpr UINT EM_REPLACESEL = 0x0412;
constexpr UINT EM_GETLINE = 0x0414;    // the buffer's first word holds its size
constexpr UINT EM_LIMITTEXT = 0x0415;  // wParam characters; 0: no limit
constexpr UINT EM_CANUNDO = 0x0416;
constexpr UINT EM_UNDO = 0x0417;
constexpr UINT EM_LINEFROMCHAR = 0x0419;
constexpr UINT EM_SETPASSWORDCHAR = 0x041C;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x041D;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;

// ---- List boxes --------------------------------------------------------
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_STANDARD = 0x00A00003;  // notify, sort, vertical bar, border

constexpr UINT LB_ADDSTRING = 0x0401;
constexpr UINT LB_INSERTSTRING = 0x0402;  // wParam index, -1 (0xFFFF) the end
constexpr UINT LB_DELETESTRING = 0x0403;
constexpr UINT LB_RESETCONTENT = 0x0405;
constexpr UINT LB_SETSEL = 0x0406;     // wParam select, LOWORD(lParam) index, -1 all
constexpr UINT LB_SETCURSEL = 0x0407;  // wParam index, -1 none
constexpr UINT LB_GETSEL = 0x0408;
constexpr UINT LB_GETCURSEL = 0x0409;
// The buffer must hold LB_GETTEXTLEN + 1 characters; GetListBoxText takes its size.
constexpr UINT LB_GETTEXT = 0x040A;
constexpr UINT LB_GETTEXTLEN = 0x040B;
constexpr UINT LB_GETCOUNT = 0x040C;
constexpr UINT LB_SELECTSTRING = 0x040D;  // wParam start after, lParam prefix
constexpr UINT LB_DIR = 0x040E;           // wParam DDL_ attributes, lParam pattern
constexpr UINT LB_GETTOPINDEX = 0x040F;
constexpr UINT LB_FINDSTRING = 0x0410;
constexpr UINT LB_GETSELCOUNT = 0x0411;
constexpr UINT LB_GETSELITEMS = 0x0412;  // wParam the buffer's count of ints
constexpr UINT LB_SETTOPINDEX = 0x0418;
constexpr UINT LB_GETITEMRECT = 0x0419;
constexpr UINT LB_GETITEMDATA = 0x041A;
constexpr UINT LB_SETITEMDATA = 0x041B;
constexpr UINT LB_SELITEMRANGE = 0x041C;

constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

constexpr WORD LBN_ERRSPACE = WORD(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// ---- Combo boxes -------------------------------------------------------
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;

constexpr UINT CB_GETEDITSEL = 0x0400;
constexpr UINT CB_LIMITTEXT = 0x0401;
constexpr UINT CB_SETEDITSEL = 0x0402;
constexpr UINT CB_ADDSTRING = 0x0403;
constexpr UINT CB_DELETESTRING = 0x0404;
constexpr UINT CB_DIR = 0x0405;
constexpr UINT CB_GETCOUNT = 0x0406;
constexpr UINT CB_GETCURSEL = 0x0407;
constexpr UINT CB_GETLBTEXT = 0x0408;  // as LB_GETTEXT
constexpr UINT CB_GETLBTEXTLEN = 0x0409;
constexpr UINT CB_INSERTSTRING = 0x040A;
constexpr UINT CB_RESETCONTENT = 0x040B;
constexpr UINT CB_FINDSTRING = 0x040C;
constexpr UINT CB_SELECTSTRING = 0x040D;
constexpr UINT CB_SETCURSEL = 0x040E;
constexpr UINT CB_SHOWDROPDOWN = 0x040F;
constexpr UINT CB_GETITEMDATA = 0x0410;
constexpr UINT CB_SETITEMDATA = 0x0411;

constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_ERRSPACE = WORD(-1);
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;

// ---- Scroll bars -------------------------------------------------------
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOX = 0x0008;

// WM_HSCROLL / WM_VSCROLL: wParam the code, lParam MAKELONG(position, bar
// control or 0 for a window's own bar).
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// Which bar the scroll calls mean.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// A window's bar appears while its range is not empty (min < max); both 0
// hide it, as classic.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);  // the previous position
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);

// ---- Owner drawing and colours ----------------------------------------
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;

constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

// WM_DRAWITEM carries a token for this in lParam; wParam is the control's id.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD itemData = 0;
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  DWORD itemData = 0;
};

// WM_CTLCOLOR: wParam the DC, lParam MAKELONG(control, kind); the answer is
// the brush to paint the background with.
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// The text of a list box item, copied with its size known (at most size - 1
// characters and a zero); the characters copied, LB_ERR for no such item.
int GetListBoxText(HWND listBox, int index, LPSTR buffer, int size);
