// The keyboard layout (US) and TranslateMessage.
#include <cctype>
#include <cstring>

#include "user/message_internal.h"

namespace w16::user {
namespace {

// Turns virtual keys into characters, characters back into keys, and keys into scan codes, using
// fixed tables and ranges with no state of its own. TranslateMessage reads the modifier keys, asks
// characterForKey for the character and queues it as a message. The punctuation and shifted digit
// tables serve both directions, so an entry changed for typing changes keyForCharacter too.
constexpr int VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
              VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
              VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

struct Punctuation {
  int vk;
  char plain;
  char shifted;
};
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},
};
// The index is the digit whose key types the character: '@' stands at 2, so Shift+2 gives '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// Returns -1 when the key types nothing, which TranslateMessage takes as no character message to
// post.
int characterForKey(int vk, bool shift, bool ctrl, bool capsLock) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    // Shift and Caps Lock cancel out: with both on, 'A' comes back as 'a'. Caps Lock is looked at
    // for letters only.
    return (shift != capsLock) ? vk : std::tolower(vk);
  }
  // This must come before the digits and punctuation, so that Ctrl with one of those yields -1
  // instead of the plain character.
  if (ctrl) {
    if (vk == VK_RETURN) return 10;
    if (vk == VK_BACK) return 127;
    return vk == VK_ESCAPE ? 27 : -1;
  }
  if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return '0' + vk - VK_NUMPAD0;
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return 27;
    case VK_BACK:
      return 8;
    case VK_TAB:
      return '\t';
    case VK_MULTIPLY:
      return '*';
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_DECIMAL:
      return '.';
    case VK_DIVIDE:
      return '/';
  }
  for (const Punctuation& p : kPunctuation)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  return -1;
}

// On failure shift has already been cleared, but vk keeps whatever the caller had in it.
bool keyForCharacter(char c, int& vk, bool& shift) {
  shift = false;
  if (c >= 'a' && c <= 'z') {
    vk = std::toupper(c);
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    vk = c;
    shift = true;
    return true;
  }
  if (c >= '0' && c <= '9') {
    vk = c;
    return true;
  }
  // strchr also matches the terminating zero, so c is tested as well; otherwise character 0 would
  // come out as the key after '9'. For '*' the match is at index 8, giving Shift+8 and not the
  // numpad key.
  if (const char* d = std::strchr(kShiftedDigits, c); d && c) {
    vk = '0' + int(d - kShiftedDigits);
    shift = true;
    return true;
  }
  switch (c) {
    case ' ':
      vk = VK_SPACE;
      return true;
    case '\r':
    case '\n':
      vk = VK_RETURN;
      return true;
    case '\t':
      vk = VK_TAB;
      return true;
    case 8:
      vk = VK_BACK;
      return true;
    case 27:
      vk = VK_ESCAPE;
      return true;
  }
  for (const Punctuation& p : kPunctuation) {
    if (p.plain == c) {
      vk = p.vk;
      return true;
    }
    if (p.shifted == c) {
      vk = p.vk;
      shift = true;
      return true;
    }
  }
  return false;
}

int scanCodeForKey(int vk) {
  static const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int starts[] = {0x02, 0x10, 0x1E, 0x2C};
  // Keys in a row have consecutive codes: 'E' is at index 2 of the second row, so 0x10 + 2 = 0x12.
  // The test of vk keeps key 0 from matching a row's terminator.
  for (int r = 0; r < 4; ++r)
    if (const char* p = std::strchr(rows[r], vk); p && vk) return starts[r] + int(p - rows[r]);
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + vk - VK_F1;
  switch (vk) {
    case VK_ESCAPE:
      return 0x01;
    case VK_BACK:
      return 0x0E;
    case VK_TAB:
      return 0x0F;
    case VK_RETURN:
      return 0x1C;
    case VK_CONTROL:
      return 0x1D;
    case VK_SHIFT:
      return 0x2A;
    case VK_MENU:
      return 0x38;
    case VK_SPACE:
      return 0x39;
    case VK_F11:
      return 0x57;
    case VK_F12:
      return 0x58;
    case VK_HOME:
      return 0x47;
    case VK_UP:
      return 0x48;
    case VK_PRIOR:
      return 0x49;
    case VK_LEFT:
      return 0x4B;
    case VK_RIGHT:
      return 0x4D;
    case VK_END:
      return 0x4F;
    case VK_DOWN:
      return 0x50;
    case VK_NEXT:
      return 0x51;
    case VK_INSERT:
      return 0x52;
    case VK_DELETE:
      return 0x53;
    default:
      return 0;
  }
}

}  // namespace w16::user

using namespace w16::user;

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // A negative state means the key is down; for Caps Lock the low bit tells whether it is toggled
  // on.
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  bool caps = GetKeyState(VK_CAPITAL) & 1;
  int c = characterForKey(msg->wParam, shift, ctrl, caps);
  if (c < 0) return FALSE;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before anything posted meanwhile.
  MSG chr = *msg;
  chr.message = charMessage;
  chr.wParam = WPARAM(c & 0xFF);
  postMessageFirst(chr);
  return TRUE;
}
