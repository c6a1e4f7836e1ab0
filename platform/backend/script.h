// VELUMO_SCRIPT: timed input and screenshot commands for whole-program runs.
//
//   at 500 move 120 80          at 800 key F9        at 900 type Hello world
//   at 600 down left 120 80     at 810 key ctrl+g    at 1000 screenshot out.png
//   at 700 click left 300 200   at 820 keyup shift   at 5000 quit
#pragma once

#include <w16/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16::backend {

struct ScriptCommand {
  DWORD time = 0;
  std::function<void()> action;
};

struct ScriptResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script is refused
};

ScriptResult parseScript(std::string_view text);
// A key name of the script ("F9", "ctrl+g", "shift+delete"): the virtual key
// and the modifier flags of <w16/automation.h>; none when unknown.
std::optional<std::pair<int, int>> parseKeyName(std::string_view name);

}  // namespace w16::backend
