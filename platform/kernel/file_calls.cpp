// The classic file calls over host file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <w16/kernel.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "kernel/dos_path.h"
#include "kernel/handle_table.h"
#include "kernel/pending_file.h"

namespace {
// One open file, with two forms of ownership. Without pending the destructor closes fd; with it
// the descriptor is left to the PendingFile, and fd is just a copy for reads, writes and seeks.
struct OpenFile {
  int fd = -1;
  std::unique_ptr<w16::PendingFile> pending;  // set for files made by _lcreat
  // Set once a write or truncation falls short and not cleared again: _lclose then reports an
  // error, and a file from _lcreat is not committed.
  bool writeFailed = false;
  ~OpenFile() {
    if (!pending && fd >= 0) ::close(fd);
  }
};

// Open files by handle, from 5 as 0..4 were the standard devices; a closed
// file's handle is refused even once another file took its slot. Its
// destructor at exit removes the temporaries of files never closed.
struct FileTable {
  std::mutex lock;
  w16::HandleTable<std::unique_ptr<OpenFile>, 12, 5> files;

  HFILE add(std::unique_ptr<OpenFile> f) {
    std::lock_guard guard(lock);
    const WORD h = files.insert(std::move(f));
    return h ? HFILE(h) : HFILE_ERROR;
  }
  OpenFile* find(HFILE h) {
    std::lock_guard guard(lock);
    const std::unique_ptr<OpenFile>* f = valid(h) ? files.find(WORD(h)) : nullptr;
    return f ? f->get() : nullptr;
  }
  std::unique_ptr<OpenFile> take(HFILE h) {
    std::lock_guard guard(lock);
    std::unique_ptr<OpenFile>* f = valid(h) ? files.find(WORD(h)) : nullptr;
    if (!f) return nullptr;
    auto taken = std::move(*f);
    files.erase(WORD(h));
    return taken;
  }
  static bool valid(HFILE h) { return h > 0 && h <= 0xFFFF; }
};

FileTable& fileTable() {
  static FileTable table;
  return table;
}
}  // namespace

HFILE _lopen(LPCSTR path, int mode) {
  if (!path) return HFILE_ERROR;
  int flags;
  switch (mode & 0x0F) {
    case OF_READ:
      flags = O_RDONLY;
      break;
    case OF_WRITE:
      flags = O_WRONLY;
      break;
    case OF_READWRITE:
      flags = O_RDWR;
      break;
    default:
      return HFILE_ERROR;
  }
  w16::ResolvedPath r = w16::resolveDosPath(path);
  if (r.status != w16::PathStatus::Found) return HFILE_ERROR;
  // Only plain files: a FIFO would block the open for ever and a device may
  // act on being opened. What the name is checked first; opening does not
  // wait, and the file opened is checked again in case the name changed.
  struct stat st {};
  if (::stat(r.hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return HFILE_ERROR;
  int fd = ::open(r.hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return HFILE_ERROR;
  // The file is known to be regular now, so O_NONBLOCK comes off for the calls that follow. On
  // failure the descriptor is closed here, as no OpenFile owns it yet.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return HFILE_ERROR;
  }
  auto f = std::make_unique<OpenFile>();
  f->fd = fd;
  return fileTable().add(std::move(f));
}

HFILE _lcreat(LPCSTR path, int /*attribute*/) {
  if (!path) return HFILE_ERROR;
  w16::ResolvedPath r = w16::resolveDosPath(path);
  if (!r.ok()) return HFILE_ERROR;
  auto pending = w16::PendingFile::create(r.hostPath);
  if (!pending) return HFILE_ERROR;
  auto f = std::make_unique<OpenFile>();
  // The descriptor is read before the move, which leaves the local pending null.
  f->fd = pending->fd();
  f->pending = std::move(pending);
  return fileTable().add(std::move(f));
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  OpenFile* f = fileTable().find(file);
  if (!f || (!buffer && count)) return HFILE_ERROR_COUNT;
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  // A read may deliver less than asked, so it repeats until count is reached or the file ends; at
  // the end the result is short, or 0, not an error.
  while (done < count) {
    ssize_t n = ::read(f->fd, out + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return HFILE_ERROR_COUNT;
    if (n == 0) break;
    done += UINT(n);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  OpenFile* f = fileTable().find(file);
  if (!f || (!buffer && count)) return HFILE_ERROR_COUNT;
  // A write of no bytes cuts or extends the file to the current position, as the classic call
  // does.
  if (count == 0) {
    off_t here = ::lseek(f->fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(f->fd, here) != 0) {
      f->writeFailed = true;
      return HFILE_ERROR_COUNT;
    }
    return 0;
  }
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t n = ::write(f->fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += UINT(n);
  }
  // After a partial write the caller gets the bytes that went out, e.g. 300 of 512, while
  // writeFailed keeps the shortfall for _lclose.
  if (done < count) {
    f->writeFailed = true;
    if (done == 0) return HFILE_ERROR_COUNT;
  }
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  OpenFile* f = fileTable().find(file);
  if (!f || origin < 0 || origin > 2) return -1;
  static constexpr int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t pos = ::lseek(f->fd, offset, whence[origin]);
  if (pos < 0 || pos > 0x7FFFFFFF) return -1;
  return LONG(pos);
}

HFILE _lclose(HFILE file) {
  // The handle leaves the table first, so it is free for reuse even when the close reports an
  // error.
  std::unique_ptr<OpenFile> f = fileTable().take(file);
  if (!f) return HFILE_ERROR;
  if (f->pending) {
    if (f->writeFailed) return HFILE_ERROR;  // the destructor discards the new content
    return f->pending->commit() ? 0 : HFILE_ERROR;
  }
  bool failed = f->writeFailed;
  return failed ? HFILE_ERROR : 0;
}
