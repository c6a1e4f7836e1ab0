// w16 USER help: a simple help window showing a help file as scrollable
// text. A help file is plain text (cp1252); a line starting with "# " is a
// heading.
#pragma once

#include <w16/types.h>

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_SETINDEX = 0x0005;
constexpr UINT HELP_KEY = 0x0101;

// HELP_INDEX (and HELP_CONTEXT, HELP_KEY) opens the file at its start;
// HELP_QUIT closes the window. FALSE when the file cannot be read.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);
