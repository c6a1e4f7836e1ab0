// Changing the disk in a removable drive from outside the programs: the
// script's "insert A 2", and Ctrl+Alt+1 ... Ctrl+Alt+9 at the SDL window,
// which put that disk into the first removable drive.
#pragma once

namespace w16::backend {

// Puts the disk into the drive; tells stderr when the drive has no such disk.
bool changeDisk(char drive, int disk);
// Whether a key is the gesture; its presses and releases are not delivered
// to the programs.
bool isDiskGesture(int virtualKey, bool ctrl, bool alt);
// The gesture's press: the key's disk into the first removable drive.
void insertDiskForKey(int virtualKey);

}  // namespace w16::backend
