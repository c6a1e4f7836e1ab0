// The server's side of the conversation and the three ways of carrying the
// commands out (VELUMO_PROGMAN: xdg, none, log:FILE).
#include "user/dde/progman_server.h"

#include <w16/user_dde.h>
#include <w16/w16.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "kernel/cp1252.h"
#include "kernel/trace.h"
#include "user/dde/desktop_entries.h"
#include "user/dde/progman_commands.h"
#include "user/window_internal.h"

namespace w16::user {
namespace {

constexpr const char* ServerName = "PROGMAN";
constexpr const char* ServerClass = "Progman";

struct Mode {
  enum Kind { Xdg, None, Log } kind = Xdg;
  std::string logFile;
};

// The variable is read afresh on each call. "log:" with no file name counts as unknown, so it
// prints the message and uses xdg.
Mode currentMode() {
  const char* v = std::getenv("VELUMO_PROGMAN");
  std::string_view text = v ? v : "";
  Mode m;
  if (text == "none")
    m.kind = Mode::None;
  else if (text.starts_with("log:") && text.size() > 4)
    m = Mode{Mode::Log, std::string(text.substr(4))};
  else if (!text.empty() && text != "xdg")
    std::fprintf(stderr, "velumo: unknown VELUMO_PROGMAN \"%s\" (use xdg, none or log:FILE); using xdg\n", v);
  return m;
}

// What the server remembers between messages. The clients are the windows with an open
// conversation. The current group is shared by all of them and carries over from one execute to
// the next.
struct ServerState {
  HWND window;
  std::set<WORD> clients;
  std::string currentGroup;
  std::set<std::string> loggedGroups;  // the groups a log run has created
};

ServerState& state() {
  static ServerState s;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    onWindowSystemReset([] { s = ServerState{}; });
  }
  return s;
}

std::string upper(std::string_view s) { return ansiUpper(s); }

bool sameWord(std::string_view a, const char* b) { return upper(a) == upper(b); }

bool atomIs(ATOM atom, const char* name) {
  // Zero is the wildcard of WM_DDE_INITIATE.
  if (atom == 0) return true;  // any application or topic
  // A longer name is cut to 31 characters, which still cannot equal the short names compared here.
  char buffer[32];
  UINT n = GlobalGetAtomName(atom, buffer, sizeof buffer);
  return n > 0 && sameWord(std::string_view(buffer, n), name);
}

bool groupKnown(const Mode& mode, const std::string& group) {
  // A log run creates no files, so its groups exist only in memory and earlier runs do not count.
  if (mode.kind == Mode::Log) return state().loggedGroups.count(upper(group)) > 0;
  return progman::groupExists(group);
}

// One command carried out; false when it is refused.
bool carryOut(const Mode& mode, const progman::Command& c) {
  trace({"progman", c.text});
  // The line is written before the command is checked, so the log also shows refused commands.
  // Opening in append mode keeps the earlier ones.
  if (mode.kind == Mode::Log) {
    std::ofstream out(mode.logFile, std::ios::app | std::ios::binary);
    out << c.text << '\n';
  }
  // An argument that was not given reads as empty, so short commands need no length checks.
  auto arg = [&](std::size_t i) { return i < c.arguments.size() ? c.arguments[i] : std::string(); };
  ServerState& s = state();
  if (sameWord(c.name, "CreateGroup")) {
    if (arg(0).empty()) return false;
    // The comma operator discards the result of insert and yields true, so creating a group twice
    // in a log run succeeds both times.
    bool done = mode.kind == Mode::Log ? s.loggedGroups.insert(upper(arg(0))),
         true                          : progman::createGroup(arg(0));
    // Changed only on success, so a refused CreateGroup leaves later AddItem commands going to the
    // previous group.
    if (done) s.currentGroup = arg(0);
    return done;
  }
  if (sameWord(c.name, "ShowGroup")) {
    if (!groupKnown(mode, arg(0))) return false;
    s.currentGroup = arg(0);
    return true;
  }
  if (sameWord(c.name, "AddItem")) {
    // An item has no group of its own in the command. It needs a CreateGroup or ShowGroup to have
    // succeeded before it.
    if (arg(0).empty() || s.currentGroup.empty()) return false;
    if (mode.kind == Mode::Log) return true;
    // AddItem(command line, title, icon file, icon index, x, y, working folder)
    return progman::addItem(s.currentGroup, arg(0), arg(1), arg(6));
  }
  return false;
}

void execute(HWND server, HWND client, HGLOBAL block) {
  WORD status = DDE_NOTPROCESSED;
  // A window that has not opened a conversation gets its answer too, but a negative one, and its
  // text is not read.
  if (state().clients.count(client.value)) {
    // The text ends at its zero or at the end of the block, whichever comes first.
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    // The text is copied, so the block can be unlocked before the commands run.
    std::string text = bytes ? std::string(bytes, strnlen(bytes, GlobalSize(block))) : std::string();
    if (bytes) GlobalUnlock(block);
    Mode mode = currentMode();
    if (auto commands = progman::parseCommands(text)) {
      bool all = true;
      // Commands run in order and are not undone: if the second of three is refused, the first
      // stays done and the client still gets a negative answer.
      for (const auto& c : *commands)
        if (!carryOut(mode, c)) {
          all = false;
          break;  // the rest of a refused execute is not carried out
        }
      if (all) status = DDE_FACK;
    }
  }
  // The acknowledgement gives the block back to the client, so it must not be touched after a
  // successful post. If the post fails nobody else will receive it, and it is freed here.
  if (!PostMessage(client, WM_DDE_ACK, WPARAM(server.value), MAKELPARAM(status, block.value)))
    GlobalFree(block);
}

LRESULT serverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ServerState& s = state();
  switch (message) {
    case WM_DDE_INITIATE: {
      HWND client{wParam};
      // The low word is the application and the high word the topic. Both must be the server's
      // name or zero, otherwise the message is passed over in silence so that another server can
      // answer.
      if (!IsWindow(client) || client == hwnd || !atomIs(LOWORD(DWORD(lParam)), ServerName) ||
          !atomIs(HIWORD(DWORD(lParam)), ServerName))
        return 0;
      // Recorded before the acknowledgement goes out, so the client is already known when its
      // first execute arrives.
      s.clients.insert(client.value);
      // Each call adds a reference that goes to the client with the message. By the DDE protocol
      // the client deletes these atoms.
      ATOM application = GlobalAddAtom(ServerName), topic = GlobalAddAtom(ServerName);
      SendMessage(client, WM_DDE_ACK, WPARAM(hwnd.value), MAKELPARAM(application, topic));
      return 0;
    }
    case WM_DDE_EXECUTE:
      execute(hwnd, HWND(wParam), HGLOBAL(HIWORD(DWORD(lParam))));
      return 0;
    case WM_DDE_TERMINATE:
      // Answers a terminate only for a known client, and only once. Without this check two windows
      // could go on answering each other's terminate messages.
      if (s.clients.erase(wParam)) PostMessage(HWND(wParam), WM_DDE_TERMINATE, WPARAM(hwnd.value), 0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void ensureProgmanServer() {
  ServerState& s = state();
  // Calling this repeatedly is cheap while the window lives. If it has been destroyed, a new one
  // is made below.
  if (s.window && IsWindow(s.window)) return;
  if (currentMode().kind == Mode::None) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = serverProc;
  wc.lpszClassName = ServerClass;
  WNDCLASS existing;
  // The class can outlive its window, so it is registered only when it is not there yet.
  if (!GetClassInfo(HINSTANCE(), ServerClass, &existing)) RegisterClass(&wc);
  // Hidden, and last in the z-order, so that it never counts as the window on top.
  s.window = CreateWindow(ServerClass, "Program Manager", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(),
                          nullptr);
  if (s.window) SetWindowPos(s.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace w16::user
