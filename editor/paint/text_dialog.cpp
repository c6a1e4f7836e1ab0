// TEXT, "Insert Text": the text, the face and size lists from the font
// enumeration, bold, italic and underlined; the font is made anew at every
// change and shown in the text field.
#include <cstring>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"

namespace {

constexpr int TextField = 701;
constexpr int FaceList = 705;
constexpr int SizeList = 706;
constexpr int BoldBox = 707;
constexpr int ItalicBox = 708;
constexpr int UnderlineBox = 709;
constexpr int OptionsButton = 711;
constexpr int AcceptButton = 799;

// One TEXT dialog at a time: it runs modally.
struct TextDialog {
  HDC info;                             // information context of the display, for the enumeration
  HFONT font;                           // the font made last; the dialog's result on OK
  LOGFONT logFont;                      // its description
  SizeTable sizes{};                    // of the chosen face
  char fallbackFace[LF_FACESIZE] = "";  // FrameDC's face, used when the list lacks it
  int height = 0;                       // FrameDC's text height at the start
};
TextDialog Dialog;

// The text of a combo box's selected item, cut to the buffer.
bool selectedText(HWND dialog, int id, char* buffer, int size) {
  buffer[0] = '\0';
  const LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  if (index < 0) return false;
  const LRESULT length = SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, WPARAM(index), 0);
  if (length < 0 || length >= size) return false;
  SendDlgItemMessage(dialog, id, CB_GETLBTEXT, WPARAM(index), PtrToLParam(buffer));
  buffer[size - 1] = '\0';
  return true;
}

bool sameFace(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const char x = *a >= 'a' && *a <= 'z' ? char(*a - 32) : *a;
    const char y = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
    if (x != y) return false;
    if (!x) return true;
  }
}

void selectFace(HWND dialog, const char* face) {
  const LRESULT count = SendDlgItemMessage(dialog, FaceList, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char name[LF_FACESIZE];
    const LRESULT length = SendDlgItemMessage(dialog, FaceList, CB_GETLBTEXTLEN, WPARAM(i), 0);
    if (length < 0 || length >= LF_FACESIZE) continue;
    SendDlgItemMessage(dialog, FaceList, CB_GETLBTEXT, WPARAM(i), PtrToLParam(name));
    if (sameFace(name, face)) {
      SendDlgItemMessage(dialog, FaceList, CB_SETCURSEL, WPARAM(i), 0);
      return;
    }
  }
}

void makeFont(HWND dialog) {
  char shown[8];
  selectedText(dialog, SizeList, shown, int(sizeof shown));
  unsigned height = 0;
  for (const char* c = shown; *c >= '0' && *c <= '9'; ++c) height = height * 10 + unsigned(*c - '0');
  if (height > MaxTextSize) height = 0;
  LOGFONT& lf = Dialog.logFont;
  lf.lfHeight = int(height);
  lf.lfWidth = lf.lfEscapement = lf.lfOrientation = 0;
  lf.lfWeight = IsDlgButtonChecked(dialog, BoldBox) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = BYTE(IsDlgButtonChecked(dialog, ItalicBox) ? 1 : 0);
  lf.lfUnderline = BYTE(IsDlgButtonChecked(dialog, UnderlineBox) ? 1 : 0);
  lf.lfStrikeOut = 0;
  lf.lfOutPrecision = lf.lfClipPrecision = lf.lfQuality = 0;
  lf.lfPitchAndFamily = height > 0 ? Dialog.sizes[height] : 0;
  HFONT made = CreateFontIndirect(&lf);
  // The field lets go of the old font before it is deleted.
  SendDlgItemMessage(dialog, TextField, WM_SETFONT, made.value, TRUE);
  if (Dialog.font) DeleteObject(Dialog.font);
  Dialog.font = made;
}

void faceChosen(HWND dialog) {
  SendDlgItemMessage(dialog, SizeList, CB_RESETCONTENT, 0, 0);
  char face[LF_FACESIZE];
  if (!selectedText(dialog, FaceList, face, int(sizeof face)))
    std::memcpy(face, Dialog.fallbackFace, sizeof face);
  Dialog.sizes.fill(SizeNotOffered);
  EnumFonts(Dialog.info, face, FSIZE, PtrToLParam(&Dialog.sizes));
  LOGFONT& lf = Dialog.logFont;
  lf.lfCharSet = Dialog.sizes[0];
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, face, strnlen(face, LF_FACESIZE - 1));
  int preselect = 0, entries = 0;
  for (int s = 3; s <= MaxTextSize; ++s) {
    if (Dialog.sizes[std::size_t(s)] == SizeNotOffered) continue;
    char text[8];
    wsprintf(text, sizeof text, "%d", s);
    SendDlgItemMessage(dialog, SizeList, CB_ADDSTRING, 0, PtrToLParam(text));
    if (s <= Dialog.height) preselect = entries;
    ++entries;
  }
  SendDlgItemMessage(dialog, SizeList, CB_SETCURSEL, WPARAM(preselect), 0);
  makeFont(dialog);
}

void initTextDialog(HWND dialog) {
  Dialog = TextDialog{};
  Dialog.info = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HWND faces = GetDlgItem(dialog, FaceList);
  EnumFonts(Dialog.info, nullptr, FONT, PtrToLParam(&faces));
  GetTextFace(FrameDC, LF_FACESIZE, Dialog.fallbackFace);
  Dialog.height = HIWORD(GetTextExtent(FrameDC, "X", 1));
  selectFace(dialog, Dialog.fallbackFace);
  faceChosen(dialog);
}

void flipCheck(HWND dialog, int id) {
  CheckDlgButton(dialog, id, IsDlgButtonChecked(dialog, id) ? 0 : 1);
  makeFont(dialog);
}

// Both endings: the field gets the dialog's own font back before the text
// fonts go, and the display context is released.
void releaseDialog(HWND dialog) {
  const LRESULT own = SendMessage(dialog, WM_GETFONT, 0, 0);
  HFONT system = own ? HFONT(WORD(own)) : handle_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  SendDlgItemMessage(dialog, TextField, WM_SETFONT, system.value, FALSE);
  if (TextBlock) TextBlock = GlobalFree(TextBlock);
  if (Dialog.info) DeleteDC(Dialog.info);
  Dialog.info = HDC();
}

void accept(HWND dialog) {
  releaseDialog(dialog);
  HWND field = GetDlgItem(dialog, TextField);
  const int length = GetWindowTextLength(field);
  if (length > 0) {
    TextBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, DWORD(length) + 4);
    if (char* text = TextBlock ? static_cast<char*>(GlobalLock(TextBlock)) : nullptr) {
      GetWindowText(field, text, length + 1);
      GlobalUnlock(TextBlock);
    }
  }
  EndDialog(dialog, Dialog.font.value);
}

void cancel(HWND dialog) {
  releaseDialog(dialog);
  if (Dialog.font) DeleteObject(Dialog.font);
  Dialog.font = HFONT();
  EndDialog(dialog, 0);
}

}  // namespace

int FONT(const LOGFONT* logFont, const TEXTMETRIC*, int, LPARAM data) {
  const HWND* list = LParamToPtr<const HWND>(data);
  if (logFont && list) {
    char face[LF_FACESIZE];
    std::memcpy(face, logFont->lfFaceName, sizeof face);
    face[LF_FACESIZE - 1] = '\0';
    SendMessage(*list, CB_ADDSTRING, 0, PtrToLParam(face));
  }
  return 1;
}

int FSIZE(const LOGFONT* logFont, const TEXTMETRIC*, int fontType, LPARAM data) {
  SizeTable* table = LParamToPtr<SizeTable>(data);
  if (!logFont || !table) return 0;
  SizeTable& sizes = *table;
  const BYTE mark = logFont->lfPitchAndFamily;
  auto offer = [&](int s) {
    if (s >= 3 && s <= MaxTextSize) sizes[std::size_t(s)] = mark;
  };
  sizes[0] = logFont->lfCharSet;
  if (fontType == 0 || (fontType & TRUETYPE_FONTTYPE)) {
    for (int s = 8; s <= 32; s += 2) offer(s);
    for (int s = 36; s <= MaxTextSize; s += 4) offer(s);
    offer(15);
    offer(logFont->lfHeight);
    return 0;
  }
  // A raster face: its height and what whole magnifications make of it.
  if (logFont->lfHeight > 0)
    for (int s = logFont->lfHeight; s <= MaxTextSize; s += logFont->lfHeight) offer(s);
  return 1;
}

BOOL TEXT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initTextDialog(dialog);
      return TRUE;
    case DM_GETDEFID:
      // Enter accepts only from the text field; elsewhere (the size list)
      // the dialog manager's OK is ignored below.
      if (GetFocus() == GetDlgItem(dialog, TextField)) PostMessage(dialog, WM_COMMAND, AcceptButton, 0);
      SetWindowLong(dialog, DWL_MSGRESULT, 0);
      return TRUE;
    case WM_COMMAND: {
      const WORD note = HIWORD(DWORD(lParam));
      switch (wParam) {
        case FaceList:
          if (note == CBN_SELCHANGE) faceChosen(dialog);
          return TRUE;
        case SizeList:
          if (note == CBN_SELCHANGE) makeFont(dialog);
          return TRUE;
        case BoldBox:
        case ItalicBox:
        case UnderlineBox:
          if (note == BN_CLICKED) flipCheck(dialog, int(wParam));
          return TRUE;
        case OptionsButton:
          DialogBox(EditorInstance, "OPTION", dialog, OPTION);
          return TRUE;
        case AcceptButton:
          accept(dialog);
          return TRUE;
        case IDOK:
          return TRUE;
        case IDCANCEL:
          cancel(dialog);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
