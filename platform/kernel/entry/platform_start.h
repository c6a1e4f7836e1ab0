// The window manager's part of the program entry: main() calls
// startPlatform() before WinMain and stopPlatform(exitCode) after it.
// The backend defines both.
#pragma once

namespace w16 {

void startPlatform();
void stopPlatform(int exitCode);

}  // namespace w16
