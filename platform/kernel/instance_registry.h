// The instance registry: each running program enters itself in the runtime
// folder, so a starting program learns whether another instance of it runs
// (hPrevInstance) and can read the data that instance published
// (GetInstanceData). Entries of processes that died are ignored and removed;
// the handle of an instance that ended reads nothing, even once a later
// instance runs in its slot.
//
// Instance data: a program publishes one block of its module-wide state with
// publishInstanceData(&State, sizeof State). The block is copied to the
// registry at once and again by updateInstanceData(), which writes only when
// the bytes changed; the window manager calls it whenever the message loop
// goes idle. GetInstanceData(hPrev, &State.field, n) then reads the bytes at
// the same place in the other instance's copy, as the classic call read the
// same offset of the other instance's data segment; a buffer outside the
// published block reads from the block's start.
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace w16 {

struct InstanceHandles {
  HINSTANCE instance;
  HINSTANCE previous;  // the most recently started live instance of the program, or NULL
};

// Enters this process under the program's name and makes the handle the
// current instance. Without a usable runtime folder it runs as the only
// instance. The entry goes when the process ends or on unregisterInstance.
InstanceHandles registerInstance(const std::string& program);
void unregisterInstance();
// The live instances of a program, oldest first.
std::vector<HINSTANCE> runningInstances(const std::string& program);

void publishInstanceData(const void* block, std::size_t size);
void updateInstanceData();

}  // namespace w16
