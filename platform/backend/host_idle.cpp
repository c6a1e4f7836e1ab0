// Host events as journal records: presses as the classic key and button
// messages (Alt ones as system keys), movement at the cursor's place, since
// the suite's own cursor stays where it is.
#include "backend/host_idle.h"

#include <w16/w16.h>

#include "user/backend.h"

namespace w16::backend {
namespace {

UINT messageFor(const HostInput& in) {
  switch (in.kind) {
    case HostInput::Kind::KeyDown:
      return in.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    case HostInput::Kind::KeyUp:
      return WM_KEYUP;
    case HostInput::Kind::ButtonDown:
      return in.button == 1 ? WM_RBUTTONDOWN : in.button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    case HostInput::Kind::Move:
      break;
  }
  return WM_MOUSEMOVE;
}

bool isKeyboard(const HostInput& in) {
  return in.kind == HostInput::Kind::KeyDown || in.kind == HostInput::Kind::KeyUp;
}

}  // namespace

void reportHostInput(HostInputSource& source, bool ownsKeyboard, bool ownsMouse) {
  HostInput in;
  while (source.next(in)) {
    if (isKeyboard(in) ? ownsKeyboard : ownsMouse) continue;
    EVENTMSG record;
    record.message = messageFor(in);
    const POINT at = user::cursorPosition();
    if (!isKeyboard(in)) {
      record.paramL = UINT(at.x);
      record.paramH = UINT(at.y);
    }
    record.time = GetTickCount();
    user::callJournalRecordHook(record);
  }
}

}  // namespace w16::backend
