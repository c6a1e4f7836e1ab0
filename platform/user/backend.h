// The contract between USER and whoever shows the screen and brings the
// input, both ways. USER asks the backend (class Backend) for the clock,
// waiting, presenting the screen, the host cursor, full screen and the bell;
// a backend calls into USER only through the functions declared below. The
// null and SDL backends (platform/backend/) implement it.
#pragma once

#include <w16/types.h>
#include <w16/user_timers.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace w16::user {

// One input event in screen pixels; the backends hand these to deliverInput.
struct InputEvent {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, KeyDown, KeyUp };
  Kind kind = Kind::MouseMove;
  int button = 0;  // 0 left, 1 right, 2 middle
  POINT point{};   // mouse events
  int virtualKey = 0;
  int scanCode = 0;
  bool extended = false;
};

// A cursor shape for the host: RGBA pixels (alpha 0 transparent), with the
// inverted pixels of the classic mask shown black on white.
struct CursorImage {
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::vector<std::uint32_t> rgba;  // 0xAABBGGRR per pixel, row-major
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Milliseconds since the platform started.
  virtual DWORD now() = 0;
  // Blocks until input was delivered or the deadline (a now() value) came;
  // no deadline: until input. Returns at once when input is already pending.
  // false: a stall, nothing was delivered and no input can ever arrive.
  virtual bool wait(std::optional<DWORD> deadline) = 0;
  // Delivers what input is ready without waiting.
  virtual void poll() {}
  // Shows what changed on the screen.
  virtual void present() {}
  virtual void setCursorVisible(bool visible) { (void)visible; }
  virtual void setCursorImage(const CursorImage& image) { (void)image; }
  virtual void moveHostCursor(POINT screenPoint) { (void)screenPoint; }
  virtual void setFullScreen(bool on) { (void)on; }
  // Whether input can still arrive; false when none ever will (the null
  // backend with nothing queued), so that loops following the mouse end.
  virtual bool moreInputPossible() { return true; }
  virtual void beep() {}
};

// The backend in use; without one set, the headless one (null_backend.h).
Backend& backend();
void setBackend(std::unique_ptr<Backend> backend);

// What a stall does where no loop ends on it (GetMessage, a dialog): the
// handler runs (a whole-program run exits); without one, std::runtime_error
// is thrown, so that a test waiting for what never comes fails. A handler
// that returns makes GetMessage answer as for WM_QUIT. Message boxes end on
// a stall with their default answer instead.
void onStall(std::function<void()> handler);
void stalled();

// ---- What a backend may call in USER ----

// Input from the backend enters the system here (journal hooks see it).
void deliverInput(const InputEvent& event);
// A key that went down or up while the host moved the keyboard to another
// program or back (the Alt of Alt+Tab): the key state follows, but no
// message is made, so the program does not act on half a key stroke (a lone
// Alt would open the menu).
void keyChangedAcrossFocus(int virtualKey, bool down);
// Input the host gave to other programs, for the journal-record hook only.
void callJournalRecordHook(EVENTMSG& event);
// The mouse position as the system knows it.
POINT cursorPosition();
// The key (US layout) that types a character, with Shift or not.
bool keyForCharacter(char c, int& virtualKey, bool& shift);
// Forgets every window, class, timer, hook and queued message (tests).
void resetWindowSystem();
// The host asks to close: SC_CLOSE to the active top-level window (or the
// topmost one); with no window at all, the program is asked to quit.
void requestClose();
// Whether delivered input waits to be retrieved.
bool inputPending();
// The earliest time a timer is due, if any.
std::optional<DWORD> nextTimerDue();

}  // namespace w16::user
