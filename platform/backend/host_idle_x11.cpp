// Host input under X11: raw key, button and motion events of every device,
// selected on the root window through the input extension (version 2), so
// they arrive whichever program has the focus. Kept apart from the w16
// headers, whose names the X11 headers would clash with.
#include "backend/host_idle.h"

#ifdef VELUMO_HOST_X11
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <chrono>
#endif

namespace w16::backend {

#ifdef VELUMO_HOST_X11
namespace {

class X11RawInput : public HostInputSource {
 public:
  X11RawInput(Display* display, int opcode) : display_(display), opcode_(opcode) {
    altKeys_[0] = XKeysymToKeycode(display, XK_Alt_L);
    altKeys_[1] = XKeysymToKeycode(display, XK_Alt_R);
    ctrlKeys_[0] = XKeysymToKeycode(display, XK_Control_L);
    ctrlKeys_[1] = XKeysymToKeycode(display, XK_Control_R);
  }
  ~X11RawInput() override { XCloseDisplay(display_); }

  bool next(HostInput& out) override {
    // Asking the server costs a system call; a few times a tick is plenty.
    const auto now = std::chrono::steady_clock::now();
    if (!XEventsQueued(display_, QueuedAlready)) {
      if (now - lastAsked_ < std::chrono::milliseconds(20)) return false;
      lastAsked_ = now;
    }
    while (XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.xcookie.type != GenericEvent || e.xcookie.extension != opcode_) continue;
      if (!XGetEventData(display_, &e.xcookie)) continue;
      const bool taken = translate(e.xcookie.evtype, *static_cast<const XIRawEvent*>(e.xcookie.data), out);
      XFreeEventData(display_, &e.xcookie);
      if (taken) return true;
    }
    return false;
  }

 private:
  bool isOneOf(const KeyCode (&keys)[2], int code) const {
    return code && (code == keys[0] || code == keys[1]);
  }

  bool translate(int type, const XIRawEvent& raw, HostInput& out) {
    const bool alt = isOneOf(altKeys_, raw.detail), ctrl = isOneOf(ctrlKeys_, raw.detail);
    switch (type) {
      case XI_RawKeyPress:
        if (alt) altDown_ = true;
        if (ctrl) ctrlDown_ = true;
        out = HostInput{HostInput::Kind::KeyDown, 0, alt || (altDown_ && !ctrlDown_)};
        return true;
      case XI_RawKeyRelease:
        if (alt) altDown_ = false;
        if (ctrl) ctrlDown_ = false;
        out = HostInput{HostInput::Kind::KeyUp, 0, false};
        return true;
      case XI_RawButtonPress:
        // Buttons 1 to 3 are left, middle and right; the wheel counts as movement.
        if (raw.detail >= 1 && raw.detail <= 3) {
          out = HostInput{HostInput::Kind::ButtonDown, raw.detail == 1 ? 0 : raw.detail == 2 ? 2 : 1, false};
        } else {
          out = HostInput{HostInput::Kind::Move, 0, false};
        }
        return true;
      case XI_RawMotion:
        out = HostInput{HostInput::Kind::Move, 0, false};
        return true;
      default:
        return false;
    }
  }

  Display* display_;
  int opcode_;
  KeyCode altKeys_[2]{}, ctrlKeys_[2]{};
  bool altDown_ = false, ctrlDown_ = false;
  std::chrono::steady_clock::time_point lastAsked_{};
};

}  // namespace

std::unique_ptr<HostInputSource> openHostInputSource() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return nullptr;
  int opcode = 0, event = 0, error = 0, major = 2, minor = 1;
  // From version 2.1 on, raw events reach the root window without a grab.
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
    XCloseDisplay(display);
    return nullptr;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XISetMask(bits, XI_RawButtonPress);
  XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  XFlush(display);
  return std::make_unique<X11RawInput>(display, opcode);
}

#else

std::unique_ptr<HostInputSource> openHostInputSource() { return nullptr; }

#endif

}  // namespace w16::backend
