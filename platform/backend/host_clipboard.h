// The host desktop's clipboard for the window system's clipboard: under X11
// the CLIPBOARD selection, offering and taking image/png and image/bmp.
#pragma once

#include <memory>

#include "user/clipboard_files.h"

namespace w16::backend {

// Null where the host has no clipboard for pictures.
std::unique_ptr<user::HostClipboard> openHostClipboard();

}  // namespace w16::backend
