// The per-user runtime folder where the suite's processes meet: the instance
// registry, and the shared clipboard of the window manager.
#pragma once

#include <optional>
#include <string>

namespace w16 {

// VELUMO_RUNTIME_DIR, else $XDG_RUNTIME_DIR/velumo, else /tmp/velumo-$UID;
// created (mode 0700) on first use. Nothing when it cannot be made or, in
// /tmp, is not a private folder of this user.
std::optional<std::string> runtimeFolder();
// A subfolder of it, created as needed.
std::optional<std::string> runtimeSubfolder(const std::string& name);

}  // namespace w16
