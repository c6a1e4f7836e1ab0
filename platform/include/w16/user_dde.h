// w16 USER dynamic data exchange: global atoms, the DDE messages, and the
// desktop's built-in "PROGMAN" server.
//
// A client broadcasts WM_DDE_INITIATE (SendMessage to HWND_BROADCAST, the
// client window in wParam, MAKELPARAM(application atom, topic atom)); each
// server that serves them answers at once with WM_DDE_ACK sent to the client
// (its own window in wParam, MAKELPARAM(application atom, topic atom) of atoms
// the client deletes). WM_DDE_EXECUTE is posted with the client in wParam and
// MAKELPARAM(0, block of the command text); the server posts WM_DDE_ACK with
// MAKELPARAM(status word, the same block), and the client frees the block.
// Either side ends with a posted WM_DDE_TERMINATE.
//
// The "PROGMAN" server (application and topic "PROGMAN") carries out
// [CreateGroup(name)], [ShowGroup(name,show)] and [AddItem(command line,title)]
// as the host desktop's shortcuts. VELUMO_PROGMAN chooses how:
//   xdg       (default) freedesktop desktop entries and a menu folder per group
//   none      no server answers
//   log:FILE  each command is appended to FILE as a line
// Each command is also a "progman" trace line.
#pragma once

#include <w16/types.h>

// ---- Global atoms ------------------------------------------------------
// Names of up to 255 characters, compared without regard to case; each add
// counts a reference. "#123" is the integer atom 123 (below 0xC000), which is
// never stored. 0 when the name is empty, too long or the table is full.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
// The name into buffer (at most size - 1 characters and a zero); the
// characters copied, 0 for an unknown atom.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
// Drops one reference; 0 when done, the atom itself when it is not known.
ATOM GlobalDeleteAtom(ATOM atom);

// ---- DDE messages ------------------------------------------------------
constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = 0x03E0;
constexpr UINT WM_DDE_TERMINATE = 0x03E1;
constexpr UINT WM_DDE_ADVISE = 0x03E2;
constexpr UINT WM_DDE_UNADVISE = 0x03E3;
constexpr UINT WM_DDE_ACK = 0x03E4;
constexpr UINT WM_DDE_DATA = 0x03E5;
constexpr UINT WM_DDE_REQUEST = 0x03E6;
constexpr UINT WM_DDE_POKE = 0x03E7;
constexpr UINT WM_DDE_EXECUTE = 0x03E8;
constexpr UINT WM_DDE_LAST = 0x03E8;

// The status word of WM_DDE_ACK.
constexpr WORD DDE_FACK = 0x8000;
constexpr WORD DDE_FBUSY = 0x4000;
constexpr WORD DDE_NOTPROCESSED = 0x0000;
