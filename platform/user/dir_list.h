// The directory listing that LB_DIR, CB_DIR and DlgDirList share.
#pragma once

#include <w16/types.h>

#include <string_view>

namespace w16::user {

// Adds the entries a pattern ("C:\ANIM\*.BMP") matches to a list or combo
// box by sending it addMessage: files by the DDL_ attributes, directories as
// "[NAME]" (the parent "[..]"), drives as "[-c-]". The index of the last
// entry added, or -1 (LB_ERR) when the pattern's folder does not exist.
int addDirectoryEntries(HWND box, UINT addMessage, std::string_view pattern, UINT attributes);

}  // namespace w16::user
