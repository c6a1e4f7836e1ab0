// The one file dialog OPENDLG: walks folders and drives of the current
// drive's directory, lists the files of a pattern, and returns one full path
// in upper case through PathBuffer.
#include <cstdio>
#include <cstring>

#include "editor/paint/paint.h"
#include "editor/shell/shell.h"
#include "seqfile/seqfile.h"

namespace {
// Asks for one file through a modal dialog. runFileDialog fills the buffers below and opens it;
// FILEOPENDLGPROC then passes each event to initDialog, choose, cancel or one of the two list
// handlers. These share the buffers, so only one such dialog can run at a time. PathBuffer brings
// the starting path in when saving and takes the chosen path out. choose either ends the dialog or
// lists a new folder or pattern and leaves it open.
constexpr int FieldSize = 64;
// DDL_EXCLUSIVE keeps ordinary files out of the directory list.
constexpr UINT DirectoriesAndDrives = DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE;

int FileDialogMode = FileOpenMode;
char DialogCaption[FieldSize];
char DefaultPattern[16];
char DirectoryField[FieldSize];
char FileField[FieldSize];
// The directory at opening, kept because listing a folder makes it the current one; cancel goes
// back to it.
char StartDirectory[FieldSize];

// Cuts text after 63 characters and always ends it with a zero. The target must hold FieldSize
// bytes; source and target may overlap.
void copyField(char* to, const char* from) {
  const std::size_t n = strnlen(from, FieldSize - 1);
  std::memmove(to, from, n);
  to[n] = '\0';
}

// a + b into `to` (FieldSize bytes); false, and `to` untouched, when it does not fit.
bool join(char* to, const char* a, const char* b) {
  const std::size_t na = std::strlen(a), nb = std::strlen(b);
  if (na + nb > std::size_t(FieldSize - 1)) return false;
  // Built in a buffer of its own, so `to` may be the same array as `a`, as in choose.
  char joined[FieldSize];
  std::memcpy(joined, a, na);
  std::memcpy(joined + na, b, nb + 1);
  std::memcpy(to, joined, na + nb + 1);
  return true;
}

bool hasWildcard(const char* s) { return std::strpbrk(s, "*?") != nullptr; }

void appendBackslash(char* field) {
  const std::size_t n = std::strlen(field);
  // An empty field becomes a single backslash. A field that already holds 63 characters is left as
  // it is.
  if ((n == 0 || field[n - 1] != '\\') && n + 1 < std::size_t(FieldSize)) {
    field[n] = '\\';
    field[n + 1] = '\0';
  }
}

// DlgDirList rewrites spec, changes the current directory and shows it in FilePathText, so callers
// pass a copy when they still need the text. False means that the path could not be listed.
bool listFiles(HWND dialog, char* spec) {
  return DlgDirList(dialog, spec, FieldSize, FileList, FilePathText, 0);
}
bool listDirectories(HWND dialog, char* spec) {
  return DlgDirList(dialog, spec, FieldSize, DirectoryList, FilePathText, DirectoriesAndDrives);
}

// Paths are kept in upper case (Windows-ANSI letters included).
void upperCase(char* s) {
  for (; *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    // Lower case lies 0x20 above upper case, so 0xE4 becomes 0xC4. 0xF7 is the division sign and
    // 0xFF has no capital at that distance, so both stay.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) *s = char(c - 0x20);
  }
}

void refuse(HWND dialog) {
  copyField(FileField, DefaultPattern);
  SetDlgItemText(dialog, FileNameEdit, FileField);
  MessageBeep(0);
}

// Lists `spec` into both lists (it keeps only its pattern part afterwards).
void listBoth(HWND dialog, char* spec) {
  // The order matters: this call moves to the folder and strips it from spec, and the next lists
  // the files there by the pattern left.
  listDirectories(dialog, spec);
  listFiles(dialog, spec);
}

void initDialog(HWND dialog) {
  SetWindowText(dialog, DialogCaption);
  // Must be read before the first listing, which may change it.
  if (!_getcwd(StartDirectory, FieldSize)) StartDirectory[0] = '\0';
  // When saving, runFileDialog has already filled both fields from PathBuffer.
  if (FileDialogMode == FileOpenMode) {
    copyField(DirectoryField, StartDirectory);
    copyField(FileField, DefaultPattern);
  }
  SendDlgItemMessage(dialog, FileNameEdit, EM_LIMITTEXT, FieldSize, 0);
  listDirectories(dialog, DirectoryField);
  char files[FieldSize];
  copyField(files, FileField);
  listFiles(dialog, files);
  SetDlgItemText(dialog, FileNameEdit, FileField);
}

void choose(HWND dialog) {
  char typed[FieldSize];
  GetDlgItemText(dialog, FileNameEdit, typed, FieldSize);
  copyField(FileField, typed);
  // Text with a backslash or colon names a folder or drive, which has to be entered before the
  // name is joined to it.
  if (std::strpbrk(FileField, "\\:")) {
    char spec[FieldSize];
    copyField(spec, FileField);
    if (listFiles(dialog, spec)) {
      copyField(FileField, spec);
    } else if (FileDialogMode == FileOpenMode) {
      refuse(dialog);
      return;
    } else {
      const int split = fileNameStart(typed);
      char folder[FieldSize];
      std::memcpy(folder, typed, std::size_t(split));
      folder[split] = '\0';
      if (split > 0 && !join(folder, folder, DefaultPattern)) {
        MessageBeep(0);  // too long for a path: the typed text stays
        return;
      }
      copyField(DirectoryField, folder);
      copyField(FileField, typed + split);
      if (!listFiles(dialog, DirectoryField)) {
        refuse(dialog);
        return;
      }
    }
  }
  // Takes the folder from the path shown in the dialog, which the listing has made complete.
  GetDlgItemText(dialog, FilePathText, DirectoryField, FieldSize);
  appendBackslash(DirectoryField);
  if (!FileField[0]) copyField(FileField, DefaultPattern);
  char path[FieldSize];
  if (!join(path, DirectoryField, FileField)) {
    MessageBeep(0);  // folder and name pass the 63 characters of a path: the typed text stays
    return;
  }
  // Written before the choice is accepted, so PathBuffer holds a valid answer only when the dialog
  // ends with 1.
  std::memcpy(PathBuffer, path, std::strlen(path) + 1);
  // A pattern, or a missing file when opening, is treated as something to list, and the dialog
  // goes on. When saving, a name that does not exist yet is accepted.
  if (hasWildcard(FileField) || (FileDialogMode == FileOpenMode && !normalFileExists(PathBuffer))) {
    SetDlgItemText(dialog, FileNameEdit, FileField);
    char spec[FieldSize];
    copyField(spec, PathBuffer);
    listBoth(dialog, spec);
    return;
  }
  upperCase(PathBuffer);
  EndDialog(dialog, 1);
}

void cancel(HWND dialog) {
  if (StartDirectory[0] && StartDirectory[1] == ':') {
    // _chdrive counts from A = 1, so C gives 3. _chdir alone would not switch the current drive.
    _chdrive(StartDirectory[0] - 'A' + 1);
    _chdir(StartDirectory);
  }
  EndDialog(dialog, 0);
}

void fileListNotice(HWND dialog, WORD notification) {
  if (notification != LBN_SELCHANGE && notification != LBN_DBLCLK) return;
  DlgDirSelect(dialog, FileField, FieldSize, FileList);
  SetDlgItemText(dialog, FileNameEdit, FileField);
  // A double click acts like selecting the file and pressing OK.
  if (notification == LBN_DBLCLK) choose(dialog);
}

void directoryListNotice(HWND dialog, WORD notification) {
  if (notification != LBN_DBLCLK) return;
  DlgDirSelect(dialog, DirectoryField, FieldSize, DirectoryList);
  appendBackslash(DirectoryField);
  char spec[FieldSize];
  // A pattern typed by the user is kept for the new folder; a plain file name gives way to the
  // default pattern.
  if (!join(spec, DirectoryField, hasWildcard(FileField) ? FileField : DefaultPattern)) {
    MessageBeep(0);
    return;
  }
  listBoth(dialog, spec);
  SetDlgItemText(dialog, FileNameEdit, FileField);
}
}  // namespace

bool normalFileExists(const char* path) {
  // A wildcard is refused first, since _dos_findfirst would report any file that matches it.
  if (!path || !*path || hasWildcard(path)) return false;
  find_t found{};
  return _dos_findfirst(path, _A_NORMAL, &found) == 0 && !(found.attrib & _A_SUBDIR);
}

BOOL FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      initDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case IDOK:
          choose(dialog);
          return TRUE;
        case IDCANCEL:
          cancel(dialog);
          return TRUE;
        case FileList:
          fileListNotice(dialog, HIWORD(DWORD(lParam)));
          return TRUE;
        case DirectoryList:
          directoryListNotice(dialog, HIWORD(DWORD(lParam)));
          return TRUE;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

int runFileDialog(HWND owner, int mode, const char* caption, const char* extension) {
  DragBlocked = 1;
  copyField(DialogCaption, caption ? caption : "");
  FileDialogMode = mode == FileSaveMode ? FileSaveMode : FileOpenMode;
  // At most 8 characters of the extension are used, so star, extension and closing zero fit the 16
  // bytes: .BMP gives *.BMP.
  std::snprintf(DefaultPattern, sizeof DefaultPattern, "*%.8s", extension ? extension : "");
  if (FileDialogMode == FileSaveMode) {
    const int split = fileNameStart(PathBuffer);
    copyField(FileField, PathBuffer + split);
    char folder[FieldSize];
    std::memcpy(folder, PathBuffer, std::size_t(split));
    folder[split] = '\0';
    // A folder too long to join is dropped, and the dialog starts in the current directory.
    if (!join(DirectoryField, folder, DefaultPattern)) copyField(DirectoryField, DefaultPattern);
  }
  const int result = DialogBox(EditorInstance, "OPENDLG", owner, FILEOPENDLGPROC);
  // DialogBox returns -1 when it cannot open the dialog; callers see that as 0, like a cancel.
  return result == 1 ? 1 : 0;
}
