// The input events behind a mouse or key gesture, shared by the automation
// API (which queues them one by one) and scripts (which deliver them at once).
#pragma once

#include <string_view>
#include <vector>

#include "user/backend.h"

namespace w16::backend {

using Events = std::vector<user::InputEvent>;

Events moveEvents(int x, int y);
Events buttonEvents(int x, int y, int button, bool down);
Events clickEvents(int x, int y, int button, int clicks);
Events keyEdgeEvents(int virtualKey, bool down);
// modifiers: the Shift/Ctrl/Alt flags of <w16/automation.h>.
Events keyEvents(int virtualKey, int modifiers);
Events typeEvents(std::string_view text);
void deliverAll(const Events& events);

}  // namespace w16::backend
