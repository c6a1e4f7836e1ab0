// The command texts the suite takes from outside fed any text: as a
// VELUMO_SCRIPT file and as a PROGMAN execute. A text is refused whole or
// taken whole, and a command's own text reads back as that command.
#include <cstdlib>
#include <string_view>

#include "backend/script.h"
#include "user/dde/progman_commands.h"

namespace {

void readAsScript(std::string_view text) {
  const auto script = w16::backend::parseScript(text);
  if (!script.error.empty() && !script.commands.empty()) std::abort();
  if (!script.error.empty() && !script.error.starts_with("line ")) std::abort();
}

void readAsExecute(std::string_view text) {
  const auto commands = w16::user::progman::parseCommands(text);
  if (!commands) return;
  for (const auto& c : *commands) {
    const auto again = w16::user::progman::parseCommands(c.text);
    if (!again || again->size() != 1 || (*again)[0].name != c.name || (*again)[0].arguments != c.arguments)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readAsScript(text);
  readAsExecute(text);
  return 0;
}
