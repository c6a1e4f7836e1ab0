/*
 * Turns script text into a list of times, each with a closure that performs the command. Parsing
 * checks all the words and numbers up front and sends no input; the events are built and delivered
 * only when a closure is run. Each line goes through the same steps: strip the comment, read "at"
 * and the time, read the command and its arguments, then refuse leftovers. The first bad line
 * makes the whole script fail, so the caller gets either every command or an error.
 */
#include "backend/script.h"

#include <w16/automation.h>

#include <cctype>
#include <sstream>

#include "backend/disk_gesture.h"
#include "backend/input_sequences.h"
#include "user/backend.h"

namespace w16::backend {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower() is undefined for negative values, which a plain char above 127 can be, hence the
  // cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Expects a name already in lower case. The virtual key of a letter or digit is its upper-case
// character code, so "g" gives 'G' (0x47).
std::optional<int> keyCode(const std::string& name) {
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::atoi(name.c_str() + 1);
    // The function keys have consecutive codes: "f9" gives VK_F1 + 8, while "f0" and "f13" are
    // refused.
    if (n >= 1 && n <= 12 && name.size() <= 3) return VK_F1 + n - 1;
    return std::nullopt;
  }
  static const std::pair<const char*, int> named[] = {
      {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},       {"space", VK_SPACE},
      {"back", VK_BACK},    {"left", VK_LEFT},     {"right", VK_RIGHT},   {"up", VK_UP},
      {"down", VK_DOWN},    {"home", VK_HOME},     {"end", VK_END},       {"pgup", VK_PRIOR},
      {"pgdn", VK_NEXT},    {"insert", VK_INSERT}, {"delete", VK_DELETE}, {"shift", VK_SHIFT},
      {"ctrl", VK_CONTROL}, {"alt", VK_MENU},
  };
  for (auto [n, vk] : named)
    if (name == n) return vk;
  return std::nullopt;
}

std::optional<automation::Button> buttonName(const std::string& s) {
  if (s == "left") return automation::Left;
  if (s == "right") return automation::Right;
  if (s == "middle") return automation::Middle;
  return std::nullopt;
}

bool readInt(std::istringstream& in, int& value) { return bool(in >> value); }

}  // namespace

// Takes modifiers off the front until no separating plus is left: "ctrl+shift+f9" sets Ctrl, then
// Shift, and leaves "f9" for keyCode(). An unknown modifier refuses the whole name.
std::optional<std::pair<int, int>> parseKeyName(std::string_view text) {
  std::string name = lower(text);
  int modifiers = 0;
  for (;;) {
    auto plus = name.find('+');
    // A plus in last place is no separator but part of the key name. A modifier standing alone, as
    // in "shift", has no plus and so is looked up as a key itself.
    if (plus == std::string::npos || plus + 1 == name.size()) break;
    std::string mod = name.substr(0, plus);
    if (mod == "ctrl")
      modifiers |= automation::Ctrl;
    else if (mod == "shift")
      modifiers |= automation::Shift;
    else if (mod == "alt")
      modifiers |= automation::Alt;
    else
      return std::nullopt;
    name = name.substr(plus + 1);
  }
  auto vk = keyCode(name);
  if (!vk) return std::nullopt;
  return std::make_pair(*vk, modifiers);
}

ScriptResult parseScript(std::string_view text) {
  ScriptResult result;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  // Drops the commands already parsed, so an error never comes with half a script.
  auto fail = [&](const std::string& why) {
    result.commands.clear();
    result.error = "line " + std::to_string(number) + ": " + why;
    return result;
  };
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so errors give the line as an editor
    // numbers it, from 1.
    ++number;
    std::string body = line;
    // The cut is made before the command is known, so text to type and screenshot paths cannot
    // contain a "#" either.
    if (auto hash = body.find('#'); hash != std::string::npos) body = body.substr(0, hash);
    std::istringstream in(body);
    std::string word;
    if (!(in >> word)) continue;
    if (lower(word) != "at") return fail("expected \"at TIME COMMAND\"");
    long time;
    // A time past what the clock counts would wrap round to an early one.
    if (!(in >> time) || time < 0 || time > long(0xFFFFFFFF))
      return fail("expected a time in milliseconds after \"at\"");
    std::string command;
    if (!(in >> command)) return fail("a command is missing");
    command = lower(command);
    // Commands stay in the order of the file; their times are neither sorted nor compared here.
    ScriptCommand c;
    c.time = DWORD(time);
    if (command == "move") {
      int x, y;
      if (!readInt(in, x) || !readInt(in, y)) return fail("move needs X Y");
      c.action = [x, y] { deliverAll(moveEvents(x, y)); };
    } else if (command == "down" || command == "up" || command == "click" || command == "dblclick") {
      std::string b;
      int x, y;
      // The button name is tested here so that the optional can be dereferenced below.
      if (!(in >> b) || !buttonName(lower(b)) || !readInt(in, x) || !readInt(in, y))
        return fail(command + " needs left, right or middle and X Y");
      automation::Button button = *buttonName(lower(b));
      if (command == "down" || command == "up")
        c.action = [=] { deliverAll(buttonEvents(x, y, button, command == "down")); };
      else
        c.action = [=] { deliverAll(clickEvents(x, y, button, command == "click" ? 1 : 2)); };
    } else if (command == "key" || command == "keydown" || command == "keyup") {
      std::string name;
      if (!(in >> name)) return fail(command + " needs a key name");
      auto k = parseKeyName(name);
      if (!k) return fail("unknown key \"" + name + "\"");
      // The modifiers matter only to "key". For "keydown" and "keyup" a held Ctrl needs a "keydown
      // ctrl" line of its own.
      auto [vk, mods] = *k;
      if (command == "key")
        c.action = [vk = vk, mods = mods] { deliverAll(keyEvents(vk, mods)); };
      else
        c.action = [vk = vk, down = command == "keydown"] { deliverAll(keyEdgeEvents(vk, down)); };
    } else if (command == "type") {
      std::string rest;
      // Takes the rest of the line whole, since reading by words would lose the spaces within the
      // text.
      std::getline(in, rest);
      // Only the one blank that separates the command from its text goes; with two blanks after
      // "type", the second is typed.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      c.action = [rest] { deliverAll(typeEvents(rest)); };
    } else if (command == "screenshot") {
      std::string path;
      if (!(in >> path)) return fail("screenshot needs a path ending in .png or .bmp");
      // Only this copy is lowered for the test of the ending; the file is written under the path
      // as spelled.
      std::string l = lower(path);
      if (!(l.ends_with(".png") || l.ends_with(".bmp")))
        return fail("screenshot needs a path ending in .png or .bmp");
      c.action = [path] {
        if (!automation::saveScreenshot(path))
          std::fprintf(stderr, "velumo: cannot write the screenshot %s\n", path.c_str());
      };
    } else if (command == "insert") {
      std::string drive;
      int disk;
      // Both "A" and "A:" are accepted, and only the letter is kept.
      if (!(in >> drive) || drive.size() > 2 || (drive.size() == 2 && drive[1] != ':') ||
          !std::isalpha(static_cast<unsigned char>(drive[0])) || !readInt(in, disk))
        return fail("insert needs a drive letter and a disk number (insert A 2)");
      char letter = drive[0];
      c.action = [letter, disk] { changeDisk(letter, disk); };
    } else if (command == "quit") {
      c.action = [] { user::requestClose(); };
    } else {
      return fail("unknown command \"" + command + "\"");
    }
    std::string extra;
    // "move 1 2 3" is refused for its "3". "type" is exempt, having already taken its whole line.
    if (command != "type" && (in >> extra)) return fail("unexpected \"" + extra + "\" after the command");
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace w16::backend
