// w16 KERNEL: drives and paths, files, global memory, instances, program
// entry, starting programs, resources, formatting and chance.
#pragma once

#include <w16/kernel_format.h>  // wsprintf, Rand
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

// ---- Folders, drives and file search ----------------------------------
// Drives are numbered 1 = A: where the classic calls number them so (0 for
// the current drive where a call allows it).

constexpr BYTE _A_NORMAL = 0x00;
constexpr BYTE _A_RDONLY = 0x01;
constexpr BYTE _A_HIDDEN = 0x02;  // host names starting with '.'
constexpr BYTE _A_SYSTEM = 0x04;
constexpr BYTE _A_VOLID = 0x08;
constexpr BYTE _A_SUBDIR = 0x10;
constexpr BYTE _A_ARCH = 0x20;

// Search results. reserved holds the search; name is the DOS name in upper
// case. Host names that cannot be a DOS name are listed when they fit 12
// characters.
struct find_t {
  char reserved[21];
  BYTE attrib;
  WORD wr_time;
  WORD wr_date;
  DWORD size;
  char name[13];
};

// Finds the first entry matching the pattern ("C:\ANIM\*.BMP"; '*' and '?',
// case-insensitive; "*.*" also matches names without a dot). Normal files are
// always found; directories, hidden and system entries only when attrib asks
// for them. Entries come in name order; "." and ".." first in a subdirectory.
// 0 when found, 3 when the folder does not exist, 18 when nothing matches.
unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* info);
// 0 with the next entry, 18 when there are no more.
unsigned _dos_findnext(find_t* info);

// 0 or -1. _chdir changes the current directory of the path's drive.
int _chdir(const char* path);
int _mkdir(const char* path);
// The current directory ("C:\ANIM") into buffer; nullptr when it does not
// fit (nothing is shortened) or the drive is not mapped.
char* _getcwd(char* buffer, int size);
char* _getdcwd(int drive, char* buffer, int size);
// 1 = A:.
int _getdrive();
int _chdrive(int drive);

struct diskfree_t {
  unsigned total_clusters;
  unsigned avail_clusters;
  unsigned sectors_per_cluster;
  unsigned bytes_per_sector;
};
// drive 0 = current, 1 = A:. 0 on success. The counts are capped so that
// clusters x sectors per cluster x bytes per sector stays below 2 GB, so the
// classic 32-bit product of the three never overflows.
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info);

// ---- Global and local memory ------------------------------------------
// Blocks live on the heap; the platform knows every block's size. A fixed
// block is used through GlobalLock too. GlobalReAlloc may move a block, so a
// pointer from an earlier GlobalLock is stale after it.

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL when the size is 0 or the memory is not there. New bytes are always
// zero, GMEM_ZEROINIT or not.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Keeps the content up to the smaller size; NULL (and the block unchanged) on
// failure. GMEM_MODIFY changes only the flags.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL block);
// NULL on success, the handle itself when it is not a block.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
UINT GlobalFlags(HGLOBAL block);  // the lock count in the low byte

using HLOCAL = HANDLE;
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;
// The local heap is the global one here.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL block, UINT bytes, UINT flags);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);
UINT LocalSize(HLOCAL block);

// ---- Instances, programs and resources --------------------------------

// Copies bytes that the given instance of this program published (see
// platform/kernel/instance_registry.h); the bytes copied, 0 when it does not run.
int GetInstanceData(HINSTANCE instance, BYTE* data, int count);

namespace w16 {
// The block of module-wide state a later instance reads with
// GetInstanceData; copied at once and again by updateInstanceData (and
// whenever the message loop goes idle) when its bytes changed.
void publishInstanceData(const void* block, std::size_t size);
void updateInstanceData();
}  // namespace w16

// The DOS path of the running program ("C:\VELUMO\VELPLAY.EXE"; a host
// executable without extension is shown with ".EXE"). When no drive reaches
// it, or its path does not fit the buffer, its folder is mapped to a free
// drive letter. The characters copied, 0 when even that does not fit:
// the path is never shortened.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);

// Starts a program without a shell. The first word names it, looked for in
// the current folder, the program's own folder and PATH ("NAME.EXE" also
// finds the host executable "name"); the rest of the line, after the blanks
// that end the first word, is its one argument, exactly as written. The
// program starts in the current folder with the same drives. Greater than 31
// on success; 2 program not found, 3 folder not found, 5 not allowed,
// 8 out of memory, 11 not a program.
UINT WinExec(LPCSTR cmdLine, UINT show);

// The string of the id from the program's string table; copies at most
// bufferSize - 1 characters and a terminating zero. The characters copied,
// 0 (and an empty buffer) when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);
