// The host entry point: builds the classic command line and calls WinMain.
#include <string>

#include <w16/kernel.h>

int main(int argc, char** argv) {
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdLine += ' ';
    cmdLine += argv[i];
  }
  return WinMain(HINSTANCE(WORD(1)), HINSTANCE(), cmdLine.data(), 1);
}
