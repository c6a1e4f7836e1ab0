// The SDL backend: one host window showing the screen.
#pragma once

#include <w16/types.h>

#include <functional>
#include <optional>
#include <string>

namespace w16::backend {

// Opens the host window and installs the backend; the error text when there
// is no display or the window cannot be made. endAt/endAction: the run ends
// after that many milliseconds.
std::string startSdlBackend(std::optional<DWORD> endAt, std::function<void()> endAction);
void stopSdlBackend();

}  // namespace w16::backend
