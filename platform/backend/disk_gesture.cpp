/*
 * Swaps disks in the emulated removable drives, by drive letter or by a key gesture, and reports
 * the outcome on stderr.
 */
#include "backend/disk_gesture.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "kernel/removable_drives.h"
#include "kernel/trace.h"

namespace w16::backend {

bool changeDisk(char drive, int disk) {
  // The cast matters because toupper is undefined for negative char values.
  drive = char(std::toupper(static_cast<unsigned char>(drive)));
  if (!insertDisk(drive, disk)) {
    std::fprintf(stderr, "velumo: drive %c: has no disk %d\n", drive, disk);
    return false;
  }
  std::fprintf(stderr, "velumo: disk %d is in drive %c:\n", disk, drive);
  trace({"disk", std::string(1, drive), std::to_string(disk)});
  return true;
}

bool isDiskGesture(int virtualKey, bool ctrl, bool alt) {
  // Virtual key codes of the digits equal their characters, so '3' - '0' later gives disk 3.
  return ctrl && alt && virtualKey >= '1' && virtualKey <= '9';
}

void insertDiskForKey(int virtualKey) {
  if (auto drive = firstRemovableDrive())
    changeDisk(*drive, virtualKey - '0');
  else
    std::fprintf(stderr, "velumo: there is no removable drive to put disk %d into\n", virtualKey - '0');
}

}  // namespace w16::backend
