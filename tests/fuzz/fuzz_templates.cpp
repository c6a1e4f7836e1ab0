// The readers of the resources' text forms fed any text: as a dialog
// template, a menu, an accelerator table and a string table. A dialog or
// menu that parses is made (and unmade) as the programs would.
#include <w16/w16.h>

#include <string_view>

#include "fuzz_input.h"
#include "kernel/string_table.h"
#include "user/dialog_internal.h"
#include "user/menu_internal.h"
#include "user/resource_templates.h"

namespace {

BOOL quietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

void makeDialog(const w16::user::DialogTemplate& dlg) {
  HWND dialog = w16::user::createDialogFromTemplate(HINSTANCE(), dlg, HWND(), quietDialog, 0);
  if (!dialog) return;
  ShowWindow(dialog, SW_SHOWNORMAL);
  UpdateWindow(dialog);
  DestroyWindow(dialog);
}

void makeMenu(const std::vector<w16::user::MenuItemTemplate>& items) {
  if (HMENU menu = w16::user::menuFromTemplate(items)) DestroyMenu(menu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useDisplayOnce();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto dialog = w16::user::parseDialogTemplate(text);
  if (auto* dlg = std::get_if<w16::user::DialogTemplate>(&dialog)) makeDialog(*dlg);
  auto menu = w16::user::parseMenuTemplate(text);
  if (auto* items = std::get_if<std::vector<w16::user::MenuItemTemplate>>(&menu)) makeMenu(*items);
  (void)w16::user::parseAcceleratorTable(text);
  (void)w16::parseStringTable(text);
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
  }
  return 0;
}
