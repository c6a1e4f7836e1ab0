// Removable drives: a drive letter that holds one of several disks, each a
// host folder (VELUMO_DRIVES="A=DISK1|DISK2"). Disks are numbered from 1;
// disk 1 is in the drive at start. Changing the disk puts the drive's
// current directory back at its root, as a fresh disk has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// Makes the drive removable with these disks and inserts disk 1; false (and
// nothing changed) when a folder does not exist.
bool mapDisks(char letter, const std::vector<std::string>& hostFolders);
// Puts disk `number` into the drive; false when the drive is not removable
// or has no such disk.
bool insertDisk(char letter, int number);
// The disk in the drive, 0 when the drive is not removable.
int insertedDisk(char letter);
int diskCount(char letter);
// The first removable drive, for gestures that name none.
std::optional<char> firstRemovableDrive();

}  // namespace w16
