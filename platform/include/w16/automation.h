// Driving the window system from tests (and from VELUMO_SCRIPT), through the
// null backend: a virtual clock and a queue of input events and callbacks
// that run whenever the program waits for input, also inside modal loops.
//
//   w16::automation::reset();                 // fresh windows, clock at 0
//   HWND w = CreateWindow(...); ShowWindow(w, SW_SHOW);
//   w16::automation::click(100, 50);          // queued: runs when the program waits
//   w16::automation::callback([&] { EndDialog(dialog, IDOK); });
//   w16::automation::runUntilIdle();          // or runFor(550): timers tick meanwhile
#pragma once

#include <w16/w16.h>

#include <functional>
#include <string>
#include <string_view>

namespace w16::automation {

enum Button { Left = 0, Right = 1, Middle = 2 };
enum Modifier { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// Installs the null backend if needed and forgets every window, class, timer,
// hook, message and queued automation; the virtual clock starts at 0 again.
void reset();

// The virtual clock, in milliseconds since reset.
DWORD now();
// Moves the clock forward without running anything.
void advanceClock(DWORD milliseconds);

// Input, queued in order (screen coordinates).
void mouseMove(int x, int y);
void mouseDown(int x, int y, Button button = Left);
void mouseUp(int x, int y, Button button = Left);
void click(int x, int y, Button button = Left);
void doubleClick(int x, int y, Button button = Left);
void keyDown(int virtualKey);
void keyUp(int virtualKey);
// A key pressed and released with modifiers held around it.
void key(int virtualKey, int modifiers = None);
// Each character as its key presses (Shift where needed).
void type(std::string_view text);
// Runs when the program next waits for input.
void callback(std::function<void()> action);
// Runs once the virtual clock reaches the given time (not before earlier
// queued items have run).
void at(DWORD time, std::function<void()> action);
// Items queued and not yet run.
int pending();

// Retrieves and dispatches messages and runs due automation until nothing
// is left to do at the present virtual time (timers due later stay).
void runUntilIdle();
// The same while the virtual clock moves on by the given time: timers fire
// at their due times in between.
void runFor(DWORD milliseconds);

// The screen as .png or .bmp (by the extension); false when it cannot be written.
bool saveScreenshot(const std::string& path);

// What happens when the program waits while nothing can ever arrive (no
// timer, nothing queued): by default an exception (std::runtime_error); a
// handler that returns makes GetMessage answer FALSE. A message box ends on a
// stall with its default answer.
void onStall(std::function<void()> handler);

}  // namespace w16::automation
