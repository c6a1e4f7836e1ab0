// Starting and stopping the platform around WinMain: the backend chosen by
// VELUMO_BACKEND, and for whole-program runs VELUMO_SCRIPT,
// VELUMO_EXIT_AFTER_MS and VELUMO_SCREENSHOT. VELUMO_CLOCK=real makes the null
// backend keep real time (for measuring a program headless); the default,
// VELUMO_CLOCK=virtual, jumps to the next timer.
#include "backend/platform_start.h"

#include <w16/automation.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/script.h"
#include "backend/sdl_backend.h"
#include "kernel/trace.h"
#include "user/null_backend.h"

namespace w16 {
namespace {

// Shared by the ways a run can end, so that whichever comes first takes the picture and the others
// do nothing.
bool screenshotSaved = false;

// An unset variable and one set to nothing look the same to the callers: both give an empty
// string.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Settings that cannot be used end the process with status 2; a display that fails to open gives 1
// and a stalled program 3.
[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "velumo: %s\n", message.c_str());
  std::exit(2);
}

void saveScreenshotOnce() {
  std::string path = env("VELUMO_SCREENSHOT");
  if (path.empty() || screenshotSaved) return;
  // Set before the attempt, so a failed write is reported once and not tried again by a later
  // caller.
  screenshotSaved = true;
  if (!automation::saveScreenshot(path))
    std::fprintf(stderr, "velumo: cannot write the screenshot %s\n", path.c_str());
}

// The run ends here when its time is up.
[[noreturn]] void endRun() {
  // Has to be called here, because stopPlatform() takes no screenshot for the null backend. With
  // SDL the flag turns its second call into nothing.
  saveScreenshotOnce();
  stopPlatform(0);
  std::exit(0);
}

// None means the run has no time limit. The whole value must be a number: "1500ms" leaves end at
// the "m" and is refused.
std::optional<DWORD> exitAfter() {
  std::string v = env("VELUMO_EXIT_AFTER_MS");
  if (v.empty()) return std::nullopt;
  char* end = nullptr;
  long ms = std::strtol(v.c_str(), &end, 10);
  if (*end || ms < 0) refuse("VELUMO_EXIT_AFTER_MS must be a number of milliseconds, not \"" + v + "\"");
  return DWORD(ms);
}

void startNull() {
  backend::NullBackend& b = backend::nullBackend();
  std::string clock = env("VELUMO_CLOCK");
  if (clock == "real")
    b.useRealTime();
  else if (!clock.empty() && clock != "virtual")
    refuse("unknown VELUMO_CLOCK \"" + clock + "\" (use virtual or real)");
  std::string scriptPath = env("VELUMO_SCRIPT");
  if (!scriptPath.empty()) {
    std::ifstream in(scriptPath);
    if (!in) refuse("cannot read the script " + scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    backend::ScriptResult script = backend::parseScript(text.str());
    if (!script.error.empty()) refuse(scriptPath + ", " + script.error);
    // Reached only when the whole script parsed, so a script with an error queues nothing.
    for (auto& c : script.commands) b.enqueue({c.time, std::move(c.action)});
  }
  if (auto end = exitAfter()) b.setDeadline(*end, [] { endRun(); });
  automation::onStall([] {
    std::fprintf(stderr, "velumo: the program waits for input that will never come (null backend)\n");
    saveScreenshotOnce();
    stopPlatform(3);
    std::exit(3);
  });
}

}  // namespace

void startPlatform() {
  std::string which = env("VELUMO_BACKEND");
  if (which == "null") {
    startNull();
  } else if (which.empty() || which == "sdl") {
    // exitAfter() is evaluated first, so a bad time limit is refused before a window opens.
    std::string error = backend::startSdlBackend(exitAfter(), [] { endRun(); });
    if (!error.empty()) {
      std::fprintf(stderr, "velumo: %s\n", error.c_str());
      std::exit(1);
    }
  } else {
    refuse("unknown VELUMO_BACKEND \"" + which + "\" (use sdl or null)");
  }
}

void stopPlatform(int exitCode) {
  // Only the first call counts: its exit code is the one traced.
  static bool stopped = false;
  if (stopped) return;
  stopped = true;
  // Comes before the backend is stopped, while the screen is still up.
  if (env("VELUMO_BACKEND") != "null") saveScreenshotOnce();
  trace({"exit", std::to_string(exitCode)});
  // Does nothing when SDL was not started, so the null backend needs no branch.
  backend::stopSdlBackend();
}

}  // namespace w16
