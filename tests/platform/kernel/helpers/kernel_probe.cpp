// Reports on stdout: "instance previous number [cmdline] [cwd]". The number
// is 1, or the previous instance's number plus 1, read with
// GetInstanceData. With PROBE_OUT set, also writes the command line to that
// file; with PROBE_WAIT set, stays until stdin closes.
#include <w16/kernel.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/platform_start.h"
#include "kernel/instance_registry.h"

// The probe needs no window system: its platform starts and stops as nothing.
void w16::startPlatform() {}
void w16::stopPlatform(int) {}

namespace {
struct ModuleState {
  int InstanceNumber = 0;
  char Text[32] = {};
} State;

void writeWhole(const char* path, const std::string& text) {
  std::string temp = std::string(path) + ".tmp";
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::rename(temp.c_str(), path);
  }
}
}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int) {
  w16::publishInstanceData(&State, sizeof State);
  State.InstanceNumber = 1;
  if (previous &&
      GetInstanceData(previous, reinterpret_cast<BYTE*>(&State.InstanceNumber), sizeof(int)) == sizeof(int))
    ++State.InstanceNumber;
  std::strncpy(State.Text, cmdLine, sizeof State.Text - 1);
  w16::updateInstanceData();

  char cwd[64] = "";
  _getcwd(cwd, sizeof cwd);
  std::printf("%d %d %d [%s] [%s]\n", instance.value, previous.value, State.InstanceNumber, cmdLine, cwd);
  std::fflush(stdout);
  if (const char* out = std::getenv("PROBE_OUT")) writeWhole(out, cmdLine);
  if (std::getenv("PROBE_WAIT")) {
    while (std::fgetc(stdin) != EOF) {
    }
  }
  return 7;
}
