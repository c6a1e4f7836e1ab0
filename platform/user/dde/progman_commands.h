// The command language of the "PROGMAN" server: "[Name(arg,arg)][Name2()]",
// arguments separated by commas, a quoted argument ("a,b") keeping its commas
// and brackets, blanks around arguments dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16::user::progman {

struct Command {
  std::string text;  // as received, "[AddItem(C:\VELUMO\VELUMO.EXE,Velumo,,0)]"
  std::string name;  // "AddItem"
  std::vector<std::string> arguments;
};

// Every command of an execute's text; nothing when the text is not made of
// commands (the whole execute is refused then).
std::optional<std::vector<Command>> parseCommands(std::string_view text);

}  // namespace w16::user::progman
