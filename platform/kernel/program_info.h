// Who this process is: the program's name, its executable, its instance.
#pragma once

#include <w16/types.h>

#include <string>

namespace w16 {

// The program's name: its executable's file name in upper case without
// extension ("VELPLAY").
const std::string& programName();
// The host path of the running executable.
const std::string& programHostPath();
// The instance handle the registry gave this process (1 before it is entered).
HINSTANCE currentInstance();
void setCurrentInstance(HINSTANCE instance);

}  // namespace w16
