// Hooks: chains of hook procedures, newest first; each passes on to the
// next through DefHookProc.
#include <algorithm>
#include <map>

#include "user/message_internal.h"

namespace w16::user {
namespace {

// Keeps one chain of procedures for each hook id, the newest in front. The callers here start the
// front procedure only; older ones get their turn when a hook passes on through DefHookProc, using
// the next procedure that SetWindowsHook returned to it. The map is created on first use and
// emptied when the window system is reset.
std::map<int, std::vector<HOOKPROC>>& chains() {
  static auto* c = [] {
    auto* created = new std::map<int, std::vector<HOOKPROC>>;
    onWindowSystemReset([] { chains().clear(); });
    return created;
  }();
  return *c;
}

HOOKPROC firstHook(int id) {
  auto it = chains().find(id);
  return (it == chains().end() || it->second.empty()) ? nullptr : it->second.front();
}

}  // namespace

void callJournalRecordHook(EVENTMSG& event) {
  if (HOOKPROC hook = firstHook(WH_JOURNALRECORD)) hook(HC_ACTION, 0, PtrToLParam(&event));
}

bool keyboardHookDiscards(int code, WPARAM virtualKey, LPARAM keyData) {
  HOOKPROC hook = firstHook(WH_KEYBOARD);
  // Any nonzero answer discards the key; without a hook nothing is discarded.
  return hook && hook(code, virtualKey, keyData) != 0;
}

}  // namespace w16::user

using namespace w16::user;

HOOKPROC SetWindowsHook(int hookId, HOOKPROC proc) {
  if (!proc || hookId < WH_MSGFILTER || hookId > WH_SYSMSGFILTER) return nullptr;
  auto& chain = chains()[hookId];
  HOOKPROC next = chain.empty() ? nullptr : chain.front();
  chain.insert(chain.begin(), proc);
  return next;
}

BOOL UnhookWindowsHook(int hookId, HOOKPROC proc) {
  auto it = chains().find(hookId);
  if (it == chains().end()) return FALSE;
  // A procedure installed twice loses only its newest entry.
  auto found = std::find(it->second.begin(), it->second.end(), proc);
  if (found == it->second.end()) return FALSE;
  it->second.erase(found);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (!nextHook || !*nextHook) return 0;
  // A hook removed meanwhile is not called.
  for (auto& [id, chain] : chains())
    if (std::find(chain.begin(), chain.end(), *nextHook) != chain.end())
      return (*nextHook)(code, wParam, lParam);
  return 0;
}
