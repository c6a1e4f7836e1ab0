// Classes registered by a first instance, recorded in the runtime folder so
// that later instances of the same program can create windows of them.
#pragma once

#include <memory>
#include <string>

#include "user/window_internal.h"

namespace w16::user {

void publishClass(const WindowClass& cls);
// The class a previous instance of this program registered, made usable
// here (its procedure found by name); null when there is none.
std::shared_ptr<WindowClass> adoptPublishedClass(const std::string& name);

}  // namespace w16::user
