// VELPLAY, the player: plays a sequence in a window or as a screen saver.
#include <w16/w16.h>

#include "player/player.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int) {
  return playerMain(hInstance, hPrevInstance, lpCmdLine);
}
