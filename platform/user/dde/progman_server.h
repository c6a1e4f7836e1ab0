// The built-in "PROGMAN" DDE server: a hidden top-level window, made when a
// client first broadcasts WM_DDE_INITIATE, unless VELUMO_PROGMAN is "none".
#pragma once

namespace w16::user {

// Makes the server window when the mode wants one and it is not there.
void ensureProgmanServer();

}  // namespace w16::user
