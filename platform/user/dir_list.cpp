// Directory listings for list and combo boxes, DlgDirList and DlgDirSelect.
#include "user/dir_list.h"

#include <cstring>
#include <filesystem>

#include "kernel/cp1252.h"
#include "kernel/dos_path.h"
#include "kernel/find_files.h"
#include "user/resource_templates.h"
#include "user/window_internal.h"

namespace w16::user {

namespace {

// Fills list and combo boxes with files, folders and drives, and turns a chosen entry back into
// path text. DlgDirList first makes the requested folder current, then has addDirectoryEntries
// list by the pattern alone. Folders and drives are told from files only by the brackets around
// their text, which DlgDirSelect reads again, so the two must agree on that form.
constexpr UINT FileAttributes = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;

// Keeps the index the box reports, which need not be the highest if the box sorts; a failed add
// leaves the previous index.
void add(HWND box, UINT addMessage, const std::string& text, int& last) {
  LRESULT at = SendMessage(box, addMessage, 0, PtrToLParam(text.c_str()));
  if (at >= 0) last = int(at);
}

bool isFolder(std::string_view dosPath) {
  ResolvedPath r = resolveDosPath(dosPath);
  // With an error code passed in, a failing check yields false and does not throw.
  std::error_code error;
  return r.status == PathStatus::Found && std::filesystem::is_directory(r.hostPath, error);
}

// The folder and pattern a list request means: a folder named alone
// lists all it holds.
std::pair<std::string, std::string> splitSpec(std::string_view spec) {
  if (spec.empty()) return {".", "*.*"};
  if (spec.back() == ':' || isFolder(spec)) return {std::string(spec), "*.*"};
  auto [folder, pattern] = splitFolder(spec);
  if (pattern.empty()) pattern = "*.*";
  return {folder, pattern};
}

std::string join(const std::string& folder, const std::string& name) {
  // A drive takes the name directly, "C:" giving "C:A.TXT", which is relative to that drive's
  // current folder; "C:\ANIM" gives "C:\ANIM\A.TXT".
  if (folder.empty() || folder == ".") return name;
  char last = folder.back();
  return (last == '\\' || last == ':') ? folder + name : folder + "\\" + name;
}

}  // namespace

int addDirectoryEntries(HWND box, UINT addMessage, std::string_view pattern, UINT attributes) {
  auto [folder, name] = splitFolder(pattern);
  if (name.empty()) name = "*.*";
  bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
  unsigned fileAttrib = attributes & FileAttributes;
  auto files = findEntries(join(folder, name), fileAttrib);
  if (!files) {
    // No result can mean a missing folder or just no match; in the second case the listing goes
    // on, so that folders and drives still appear.
    if (!isFolder(folder == "." ? std::string(".") : folder)) return int(LB_ERR);
    files.emplace();
  }
  int last = int(LB_ERR);
  // An exclusive request that names no file attribute wants folders or drives alone.
  if (!exclusive || fileAttrib)
    for (const FoundEntry& e : *files) {
      if (e.attrib & _A_SUBDIR) continue;
      // One of the requested attributes is enough: exclusive with DDL_HIDDEN drops an ordinary
      // file.
      if (exclusive && !(e.attrib & fileAttrib)) continue;
      add(box, addMessage, e.name, last);
    }
  if (attributes & DDL_DIRECTORY) {
    // Folders are searched by "*.*" whatever the pattern, so a list of "*.BMP" still offers the
    // way to other folders.
    auto folders = findEntries(join(folder, "*.*"), _A_SUBDIR | (attributes & DDL_HIDDEN ? _A_HIDDEN : 0));
    if (folders)
      for (const FoundEntry& e : *folders)
        if ((e.attrib & _A_SUBDIR) && e.name != ".") add(box, addMessage, "[" + e.name + "]", last);
  }
  if (attributes & DDL_DRIVES)
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (driveRoot(letter)) add(box, addMessage, std::string("[-") + char(letter - 'A' + 'a') + "-]", last);
  return last;
}

}  // namespace w16::user

using namespace w16::user;

namespace {
bool isComboBox(HWND hwnd) {
  Window* w = windowFromHandle(hwnd);
  return w && w->cls->name == "COMBOBOX";
}
}  // namespace

int DlgDirList(HWND dialog, LPSTR path, int pathSize, int listBoxId, int staticId, UINT attributes) {
  if (!path || pathSize <= 0) return FALSE;
  // The length is bounded by the buffer size, in case the caller's text has no terminator.
  std::string spec = w16::ansiUpper(std::string_view(path, strnlen(path, std::size_t(pathSize))));
  auto [folder, pattern] = splitSpec(spec);
  if (folder != ".") {
    // A bare drive stands for its current folder, so "C:" is looked up as "C:.".
    if (!(folder.back() == ':' ? w16::resolveDosPath(folder + ".").ok() : isFolder(folder))) return FALSE;
    std::string target = folder.back() == ':' ? folder + "." : folder;
    w16::ResolvedPath resolved = w16::resolveDosPath(target);
    if (!w16::changeDirectory(resolved.dosPath)) return FALSE;
    // Drives count from 0 here: a path starting with C selects drive 2.
    w16::setCurrentDrive(resolved.dosPath[0] - 'A');
  }
  if (listBoxId) {
    HWND box = GetDlgItem(dialog, listBoxId);
    if (!box) return FALSE;
    bool combo = isComboBox(box);
    SendMessage(box, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    addDirectoryEntries(box, combo ? CB_ADDSTRING : LB_ADDSTRING, pattern, attributes);
  }
  if (staticId) {
    auto current = w16::currentDirectory(w16::currentDrive());
    SetDlgItemText(dialog, staticId, current ? current->c_str() : "");
  }
  // Only the pattern goes back to the caller, cut to fit: "C:\ANIM\*.BMP" leaves "*.BMP", the
  // folder being current by now.
  std::size_t n = std::min(pattern.size(), std::size_t(pathSize) - 1);
  std::memcpy(path, pattern.data(), n);
  path[n] = 0;
  return TRUE;
}

BOOL DlgDirSelect(HWND dialog, LPSTR path, int pathSize, int listBoxId) {
  if (!path || pathSize <= 0) return FALSE;
  // A call that finds no selection leaves an empty string.
  path[0] = 0;
  HWND box = GetDlgItem(dialog, listBoxId);
  bool combo = isComboBox(box);
  int index = int(SendMessage(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
  char text[300];
  if (index < 0 || GetListBoxText(box, index, text, int(sizeof text)) < 0) return FALSE;
  std::string entry = text, result;
  bool folder = false;
  // Drives must be tested first, since "[-c-]" would also pass as a folder and become "-c-\".
  if (entry.size() == 5 && entry.starts_with("[-") && entry.ends_with("-]")) {
    result = std::string(1, w16::ansiUpper(entry[2])) + ":";
    folder = true;
  } else if (entry.size() >= 2 && entry.front() == '[' && entry.back() == ']') {
    result = entry.substr(1, entry.size() - 2) + "\\";
    folder = true;
  } else {
    result = entry;
  }
  std::size_t n = std::min(result.size(), std::size_t(pathSize) - 1);
  std::memcpy(path, result.data(), n);
  path[n] = 0;
  // A file and a missing selection both return FALSE; the text in path tells them apart.
  return folder;
}
