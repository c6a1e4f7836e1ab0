// Free space of a drive from the file system of its host folder.
#include <sys/statvfs.h>
#include <w16/kernel.h>

#include <algorithm>

#include "kernel/dos_path.h"

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info) {
  if (!info) return 15;
  int index = drive == 0 ? w16::currentDrive() : int(drive) - 1;
  auto root = index >= 0 && index < 26 ? w16::driveRoot(char('A' + index)) : std::nullopt;
  struct statvfs fs {};
  if (!root || ::statvfs(root->c_str(), &fs) != 0) return 15;  // invalid drive

  constexpr unsigned long long BytesPerSector = 512;
  // f_blocks and f_bavail count in units of f_frsize; f_bsize stands in when that is 0.
  unsigned long long blockBytes = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
  // A 4096-byte block gives 8 sectors; the minimum of 1 keeps clusterBytes from being 0 in the
  // divisions below.
  unsigned long long sectors = std::max(1ull, blockBytes / BytesPerSector);
  unsigned long long clusterBytes = sectors * BytesPerSector;
  // Limits each reported size to what a signed 32-bit byte count holds: with 4096-byte clusters,
  // at most 524287 clusters.
  unsigned long long cap = 0x7FFFFFFFull / clusterBytes;
  info->bytes_per_sector = unsigned(BytesPerSector);
  info->sectors_per_cluster = unsigned(sectors);
  info->total_clusters = unsigned(std::min(cap, fs.f_blocks * blockBytes / clusterBytes));
  info->avail_clusters = unsigned(std::min(cap, fs.f_bavail * blockBytes / clusterBytes));
  return 0;
}
