// Input on the rest of the host desktop. While the suite's window does not
// get an event itself, the journal-record hook still sees it, as it sees
// every input of the system: a screen saver then waits until the whole
// desktop is idle, not only its own window.
#pragma once

#include <memory>

namespace w16::backend {

// One input event of the host, reduced to what the hook needs.
struct HostInput {
  enum class Kind { KeyDown, KeyUp, ButtonDown, Move };
  Kind kind = Kind::Move;
  int button = 0;    // ButtonDown: 0 left, 1 right, 2 middle
  bool alt = false;  // KeyDown: Alt is held (or is the key), Ctrl is not
};

// Where host events come from (X11 raw input, or a test's own).
class HostInputSource {
 public:
  virtual ~HostInputSource() = default;
  // The next event that arrived, without waiting; false when there is none.
  virtual bool next(HostInput& event) = 0;
};

// Null where the host shows nothing of its desktop's input (no X11 display,
// no input extension).
std::unique_ptr<HostInputSource> openHostInputSource();

// Hands the host's events to the journal-record hook. ownsKeyboard and
// ownsMouse: the host window has the keyboard focus or the pointer, so the
// backend delivers those events itself and they are not reported twice.
void reportHostInput(HostInputSource& source, bool ownsKeyboard, bool ownsMouse);

}  // namespace w16::backend
