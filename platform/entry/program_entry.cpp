// The host entry point: enters the instance registry, builds the classic
// command line and calls WinMain between the platform's start and stop.
#include <w16/kernel.h>

#include <span>
#include <string>

#include "backend/platform_start.h"
#include "kernel/command_line.h"
#include "kernel/instance_registry.h"
#include "kernel/program_info.h"

int main(int argc, char** argv) {
  std::string cmdLine = w16::commandLineFor(std::span<char* const>(argv, std::size_t(argc)));
  w16::InstanceHandles handles = w16::registerInstance(w16::programName());
  w16::startPlatform();
  constexpr int ShowNormal = 1;
  int exitCode = WinMain(handles.instance, handles.previous, cmdLine.data(), ShowNormal);
  w16::stopPlatform(exitCode);
  w16::unregisterInstance();
  return exitCode;
}
