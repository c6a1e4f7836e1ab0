// What the program entry asks of the backend: main() calls startPlatform()
// before WinMain and stopPlatform(exitCode) after it.
#pragma once

namespace w16 {

void startPlatform();
void stopPlatform(int exitCode);

}  // namespace w16
