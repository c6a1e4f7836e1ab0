// Message boxes: a modal dialog sized to its text, with the classic button
// sets and icons; traced, recorded for tests, and answered by a test's
// responder without showing when one is set. MessageBeep rings the host bell
// and is always counted.
#include <w16/user_msgbox.h>

#include <string>
#include <vector>

#include "gdi/gdi_internal.h"
#include "kernel/trace.h"
#include "user/backend.h"
#include "user/controls/control_support.h"
#include "user/dialog_internal.h"

namespace w16 {
namespace {
// Every MessageBox call is traced and recorded here, then answered by the responder if one is set,
// or shown by showBox. To show it, boxTemplate measures the text and lays out a dialog, which runs
// modally with MessageBoxProc. The procedure reads the box's type and icon place through Showing,
// which must therefore be set before the dialog starts.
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
  // The default button field counts from 0 once shifted down. MB_DEFBUTTON2 (0x100) gives 1, which
  // is No in a Yes/No box. MB_DEFBUTTON3 gives 2, past the end of that set, so the first button is
  // used.
  std::size_t which = (type & MB_DEFMASK) >> 8;
  return which < ids.size() ? ids[which] : ids.front();
}

const char* buttonText(int id) {
  switch (id) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDABORT:
      return "&Abort";
    case IDRETRY:
      return "&Retry";
    case IDIGNORE:
      return "&Ignore";
    case IDYES:
      return "&Yes";
    default:
      return "&No";
  }
}

constexpr int IconSize = 32;
constexpr int Margin = 12;  // pixels around the icon and the text
constexpr int TextId = 0xFFFF;

struct BoxInfo {
  UINT type = 0;
  // In client pixels, unlike the template, which is in dialog units.
  RECT iconRect{};
  bool escapeAllowed = false;
};
// Points to a local of the innermost running showBox, and is null when no box is up.
BoxInfo* Showing = nullptr;

void drawIcon(HDC dc, UINT icon, const RECT& r) {
  COLORREF fill = RGB(255, 255, 255), ink = RGB(0, 0, 0);
  const char* sign = "i";
  switch (icon) {
    case MB_ICONHAND:
      fill = RGB(255, 0, 0);
      ink = RGB(255, 255, 255);
      sign = "X";
      break;
    case MB_ICONQUESTION:
      sign = "?";
      break;
    case MB_ICONEXCLAMATION:
      fill = RGB(255, 255, 0);
      sign = "!";
      break;
    default:
      ink = RGB(0, 0, 255);
      break;
  }
  HBRUSH brush = CreateSolidBrush(fill);
  HBRUSH oldBrush = SelectObject(dc, brush);
  HPEN oldPen = SelectObject(dc, handle_cast<HPEN>(GetStockObject(BLACK_PEN)));
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
  // The brush must be out of the DC before it is deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ink);
  RECT t = r;
  DrawText(dc, sign, 1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      int def = defaultButton(Showing ? Showing->type : 0);
      if (HWND b = GetDlgItem(dialog, def)) {
        SendMessage(dialog, DM_SETDEFID, WPARAM(def), 0);
        user::setDialogFocus(dialog, b);
      }
      // FALSE tells the dialog code that the focus has already been set, so it does not move it to
      // the first button.
      return FALSE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      if (Showing && (Showing->type & MB_ICONMASK))
        drawIcon(dc, Showing->type & MB_ICONMASK, Showing->iconRect);
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_COMMAND:
      // Escape and the close box arrive as IDCANCEL even without a Cancel button. A box with only
      // OK then ends with IDOK; Yes/No and Abort/Retry/Ignore ignore it, since they need a real
      // answer.
      if (wParam == IDCANCEL && !GetDlgItem(dialog, IDCANCEL)) {
        if (Showing && Showing->escapeAllowed) EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (GetDlgItem(dialog, int(wParam))) EndDialog(dialog, int(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// A horizontal dialog unit is a quarter of the base width. Rounding up keeps text from being cut:
// at a base width of 8, 13 pixels become (52 + 7) / 8 = 7 units, which is 14 pixels.
int toUnitsX(int pixels) {
  int cx = gdi::text::dialogBaseUnits().cx;
  return (pixels * 4 + cx - 1) / cx;
}
int toUnitsY(int pixels) {
  int cy = gdi::text::dialogBaseUnits().cy;
  // Vertical units are eighths of the base height, also rounded up.
  return (pixels * 8 + cy - 1) / cy;
}

// The box as a dialog template: text beside the icon, buttons centred below,
// the whole centred on the screen.
user::DialogTemplate boxTemplate(const MessageBoxRecord& box, BoxInfo& info) {
  HDC screen = GetDC(HWND());
  HFONT old = SelectObject(screen, handle_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  // Lines wrap at two thirds of the screen width, 426 pixels of 640. DT_CALCRECT draws nothing; it
  // sets the rectangle to the size the text needs.
  RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / 3, 0};
  DrawText(screen, box.text.c_str(), int(box.text.size()), &text, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  SelectObject(screen, old);
  ReleaseDC(HWND(), screen);
  bool icon = (box.type & MB_ICONMASK) != 0;
  int textLeft = Margin + (icon ? IconSize + Margin : 0);
  int textHeight = std::max(int(text.bottom), icon ? IconSize : 0);
  std::vector<int> ids = buttonIds(box.type);
  // Buttons are 40 units wide with gaps of 8, so two take 88 and three take 136.
  int buttonsWidth = int(ids.size()) * 40 + int(ids.size() - 1) * 8;  // dialog units
  int width = std::max(toUnitsX(textLeft + text.right + Margin), buttonsWidth + 16);
  width = std::max(width, 80);
  int textTop = toUnitsY(Margin);
  int buttonsTop = textTop + toUnitsY(textHeight) + 8;
  int height = buttonsTop + 14 + 6;

  user::DialogTemplate d;
  d.caption = box.caption;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN |
            ((box.type & (MB_SYSTEMMODAL | MB_TASKMODAL)) ? DS_SYSMODAL : 0);
  d.cx = width;
  d.cy = height;
  d.x = std::max(0, (toUnitsX(GetSystemMetrics(SM_CXSCREEN)) - width) / 2);
  // Only a third of the free height goes above the box, so it sits higher than the middle.
  d.y = std::max(0, (toUnitsY(GetSystemMetrics(SM_CYSCREEN)) - height) / 3);
  // Centres the icon beside taller text: with text 52 pixels high it starts at 12 + (52 - 32) / 2
  // = 22.
  int iconTop = Margin + (textHeight - IconSize) / 2;
  info.iconRect = RECT{Margin, iconTop, Margin + IconSize, iconTop + IconSize};
  // Text shorter than the icon is centred on it instead: a 16 pixel line moves down by 8.
  int textY = text.bottom < textHeight ? (textHeight - text.bottom) / 2 : 0;
  d.items.push_back({"STATIC", TextId, box.text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                     toUnitsX(textLeft), textTop + toUnitsY(textY), toUnitsX(text.right) + 2,
                     toUnitsY(text.bottom) + 1});
  int x = (width - buttonsWidth) / 2;
  int def = defaultButton(box.type);
  for (int id : ids) {
    // Only the first button starts a group, so the arrow keys move among all the buttons.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                  (id == ids.front() ? WS_GROUP : 0);
    d.items.push_back({"BUTTON", id, buttonText(id), style, x, buttonsTop, 40, 14});
    x += 48;
  }
  // Sets with a Cancel button need no such permission, as IDCANCEL finds its button there.
  info.escapeAllowed = (box.type & MB_TYPEMASK) == MB_OK;
  return d;
}

int showBox(const MessageBoxRecord& box) {
  BoxInfo info;
  info.type = box.type;
  user::DialogTemplate d = boxTemplate(box, info);
  // A box can open while another is running, for example from a timer. The outer one is put back
  // afterwards so that it can still paint its icon.
  BoxInfo* outer = Showing;
  Showing = &info;
  // The owner may be given as a child window; its top-level window is used instead.
  HWND owner = box.owner ? user::topLevelOf(box.owner) : HWND();
  MessageBeep(box.type & MB_ICONMASK);
  // When nothing can ever answer (a headless run with no input to come), the
  // box ends with its default button.
  const int result = user::runModalDialog(HINSTANCE(), d, owner, MessageBoxProc, 0, true);
  Showing = outer;
  // A negative result means that no button ended the dialog; the caller still gets an id from the
  // box's own set.
  return result < 0 ? defaultButton(box.type) : result;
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

// A live reference: later boxes are added to it, and clearMessageBoxes empties it.
const std::vector<MessageBoxRecord>& shownMessageBoxes() { return records(); }
int beepCount() { return Beeps; }
void clearMessageBoxes() {
  records().clear();
  Beeps = 0;
}
void setMessageBoxResponder(MessageBoxResponder chosen) { responder() = std::move(chosen); }

}  // namespace w16

int MessageBox(HWND hWndParent, LPCSTR lpText, LPCSTR lpCaption, UINT wType) {
  // A null caption becomes "Error" and a null text an empty string, so the code below never meets
  // a null pointer.
  w16::MessageBoxRecord box{hWndParent, lpCaption ? lpCaption : "Error", lpText ? lpText : "", wType};
  w16::trace(
      {"msgbox", box.caption, box.text, w16::messageBoxButtonsWord(wType), w16::messageBoxIconWord(wType)});
  // Recorded before it is answered, so a responder already finds this box in the list.
  w16::records().push_back(box);
  if (w16::responder()) return w16::responder()(box);
  return w16::showBox(box);
}

void MessageBeep(UINT wType) {
  ++w16::Beeps;
  std::string type;
  // An icon-only value is traced by its word and anything else as a number. showBox passes just
  // the icon bits, so a box without an icon is traced as DEFAULT.
  if (wType == 0)
    type = "DEFAULT";
  else if ((wType & ~MB_ICONMASK) == 0)
    type = w16::messageBoxIconWord(wType);
  else
    type = std::to_string(wType);
  w16::trace({"beep", type});
  w16::user::backend().beep();
}
