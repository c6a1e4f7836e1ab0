// How a COMBOBOX and its drop-down list box talk.
#pragma once

#include "user/controls/listbox_model.h"
#include "user/window_internal.h"

namespace w16::user {

// Sent by the list to its combo box: wParam LBN_SELCHANGE, LBN_DBLCLK or
// ComboListClosed (the mouse was released over the list).
constexpr UINT ComboListNotify = 0x04F0;
constexpr WPARAM ComboListClosed = 0x0100;

// Makes a list box the drop-down list of a combo box: it notifies the combo
// box instead of its parent.
void makeComboList(HWND list, HWND combo);
// The items of a list box window; null for another window.
ListModel* listModelOf(HWND list);
// The drop-down list of a combo box; null for another window.
HWND comboListOf(HWND combo);

}  // namespace w16::user
