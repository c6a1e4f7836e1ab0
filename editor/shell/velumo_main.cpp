// VELUMO, the editor: paints frames, arranges them into a sequence, defines
// how it runs and previews it.
#include <w16/w16.h>

#include "editor/shell/shell.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
  return velumoMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
