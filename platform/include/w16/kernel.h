// w16 KERNEL: drives and paths, files, global memory, instances, program
// entry, starting programs, resources, formatting and chance.
#pragma once

#include <w16/types.h>

// Each program defines WinMain; the platform's main() calls it with the
// classic command line (the arguments joined by blanks, unparsed).
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// ---- Files -------------------------------------------------------------
// Paths are DOS paths ("C:\ANIM\FRAME1.BMP", relative ones against the
// drive's current directory), at most 63 characters: a longer one is refused,
// never shortened. Each component is found case-insensitively.

constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
// Sharing modes are accepted and have no effect.
constexpr int OF_SHARE_COMPAT = 0x0000;
constexpr int OF_SHARE_EXCLUSIVE = 0x0010;
constexpr int OF_SHARE_DENY_WRITE = 0x0020;
constexpr int OF_SHARE_DENY_READ = 0x0030;
constexpr int OF_SHARE_DENY_NONE = 0x0040;

// The error value of _lread and _lwrite as their own type.
constexpr UINT HFILE_ERROR_COUNT = UINT(-1);

// Opens an existing file; HFILE_ERROR when it does not exist or is a folder.
HFILE _lopen(LPCSTR path, int mode);
// Creates or replaces a file, opened for reading and writing. The new content
// goes to a temporary sibling that _lclose renames over the target; when a
// write failed, or the file is never closed, the old file stays byte for byte.
// The attribute (0 normal) is accepted and has no effect.
HFILE _lcreat(LPCSTR path, int attribute);
// Bytes read (0 at the end), or HFILE_ERROR_COUNT.
UINT _lread(HFILE file, void* buffer, UINT count);
// Bytes written, or HFILE_ERROR_COUNT. A count of 0 cuts the file at the
// current position.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// origin 0 from the start, 1 from the current position, 2 from the end;
// the new position, or -1.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0, or HFILE_ERROR when a write failed or the file could not be committed.
HFILE _lclose(HFILE file);
