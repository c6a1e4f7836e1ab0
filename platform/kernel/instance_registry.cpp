#include "kernel/instance_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <w16/kernel.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "kernel/handle_table.h"
#include "kernel/program_info.h"
#include "kernel/runtime_folder.h"

namespace w16 {
namespace {
// Instance handles are laid out as those of a handle table, slot in the low
// bits and generation above, but the table is the folder, shared by the
// processes: each entry's files are named by its whole handle, and the
// generations file keeps the generation each slot gave last. A new instance
// takes the lowest free slot in its next generation, so a handle of an
// instance that ended is refused once a later one took its slot. The first
// instance runs as handle 2: 1 stays the handle of a process that never
// entered the registry.
using Layout = HandleTable<char, 8, 2>;

struct Entry {
  WORD handle = 0;
  pid_t pid = 0;
  unsigned long long start = 0;
  std::string program;
};

// When the process started, in clock ticks since boot; tells a live process
// from a later one that got the same pid.
std::optional<unsigned long long> processStart(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // The second field is the program name in parentheses and may hold spaces or ')' itself, so
  // counting starts after the last ')'. The next field is number 3, and number 22 is the start
  // time.
  std::size_t paren = stat.rfind(')');
  if (paren == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(paren + 1));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) return std::stoull(field);
  return std::nullopt;
}

bool isAlive(const Entry& e) {
  // Signal 0 only tests for the process; EPERM means it exists but belongs to another user. An
  // unreadable start time compares unequal, so that entry counts as dead.
  if (::kill(e.pid, 0) != 0 && errno != EPERM) return false;
  return processStart(e.pid) == e.start;
}

std::string entryName(const std::string& folder, WORD handle, const char* suffix) {
  char name[16];
  std::snprintf(name, sizeof name, "%04x.%s", handle, suffix);
  return folder + "/" + name;
}

std::optional<Entry> readEntry(const std::string& folder, WORD handle) {
  std::ifstream in(entryName(folder, handle, "inst"));
  Entry e;
  e.handle = handle;
  if (!(in >> e.pid >> e.start) || !std::getline(in >> std::ws, e.program)) return std::nullopt;
  return e;
}

// The registry's folder lock, held while entries are read and written.
class RegistryLock {
 public:
  explicit RegistryLock(const std::string& folder)
      : fd_(::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    // Waits until no other process holds the lock. It goes with the descriptor, so it is released
    // even if the process dies.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~RegistryLock() {
    if (fd_ >= 0) ::close(fd_);
  }

 private:
  int fd_;
};

// Live entries, oldest first; those of dead processes are removed on the way.
std::vector<Entry> liveEntries(const std::string& folder) {
  // Call it with the RegistryLock held: it deletes files, and without the lock could remove an
  // entry another process is just writing for the same handle.
  std::vector<Entry> live;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return live;
  while (dirent* d = ::readdir(dir.get())) {
    unsigned handle = 0;
    char tail = 0;
    if (std::sscanf(d->d_name, "%4x.inst%c", &handle, &tail) != 1 || handle == 0 || handle > 0xFFFF) continue;
    auto e = readEntry(folder, WORD(handle));
    if (e && isAlive(*e)) {
      live.push_back(*e);
    } else {
      ::unlink(entryName(folder, WORD(handle), "inst").c_str());
      ::unlink(entryName(folder, WORD(handle), "data").c_str());
    }
  }
  std::sort(live.begin(), live.end(), [](const Entry& a, const Entry& b) {
    return a.start != b.start ? a.start < b.start : a.handle < b.handle;
  });
  return live;
}

std::string generationsName(const std::string& folder) { return folder + "/generations"; }

std::map<std::size_t, WORD> readGenerations(const std::string& folder) {
  std::map<std::size_t, WORD> out;
  std::ifstream in(generationsName(folder));
  std::size_t slot = 0;
  unsigned generation = 0;
  while (in >> slot >> generation) out[slot] = WORD(generation);
  return out;
}

bool writeWhole(const std::string& path, const void* bytes, std::size_t size) {
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    if (!out) return false;
  }
  // The rename swaps the new file in at once, so GetInstanceData(), which takes no lock, sees the
  // old content or the new, not a mix.
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

struct Registration {
  std::string folder;
  WORD handle = 0;
  std::string program;
  const void* block = nullptr;
  std::size_t size = 0;
  std::vector<BYTE> written;
  ~Registration() { remove(); }
  // With the last instance gone no one holds a handle any more: the
  // generations go too, and the next first instance is handle 2 again.
  void remove() {
    if (!handle) return;
    RegistryLock lock(folder);
    ::unlink(entryName(folder, handle, "inst").c_str());
    ::unlink(entryName(folder, handle, "data").c_str());
    handle = 0;
    if (liveEntries(folder).empty()) ::unlink(generationsName(folder).c_str());
  }
};

// The handle for a new entry, its slot's generation moved on and written
// down; 0 when every slot is taken or the record cannot be written.
WORD takeHandle(const std::string& folder, const std::vector<Entry>& live) {
  std::size_t slot = Layout::First;
  while (slot < Layout::Slots && std::any_of(live.begin(), live.end(), [&](const Entry& e) {
           return Layout::slotOf(e.handle) == slot;
         }))
    ++slot;
  if (slot >= Layout::Slots) return 0;
  std::map<std::size_t, WORD> generations = readGenerations(folder);
  auto last = generations.find(slot);
  const WORD generation = last == generations.end() ? 0 : Layout::nextGeneration(last->second);
  generations[slot] = generation;
  std::string text;
  for (const auto& [s, g] : generations) text += std::to_string(s) + " " + std::to_string(g) + "\n";
  if (!writeWhole(generationsName(folder), text.data(), text.size())) return 0;
  return Layout::handleOf(slot, generation);
}

Registration& registration() {
  static Registration r;
  return r;
}

std::optional<std::string> registryFolder() { return runtimeSubfolder("instances"); }
}  // namespace

InstanceHandles registerInstance(const std::string& program) {
  Registration& r = registration();
  r.remove();
  InstanceHandles out{HINSTANCE(WORD(1)), HINSTANCE()};
  auto folder = registryFolder();
  if (!folder) {
    setCurrentInstance(out.instance);
    return out;
  }
  RegistryLock lock(*folder);
  std::vector<Entry> live = liveEntries(*folder);
  for (const Entry& e : live)
    if (e.program == program) out.previous = HINSTANCE(e.handle);  // the last one started
  auto start = processStart(::getpid());
  std::string line =
      std::to_string(::getpid()) + " " + std::to_string(start.value_or(0)) + " " + program + "\n";
  const WORD handle = takeHandle(*folder, live);
  if (!handle || !writeWhole(entryName(*folder, handle, "inst"), line.data(), line.size())) {
    setCurrentInstance(out.instance);
    return out;
  }
  r.folder = *folder;
  r.handle = handle;
  r.program = program;
  r.written.clear();
  out.instance = HINSTANCE(handle);
  setCurrentInstance(out.instance);
  return out;
}

void unregisterInstance() {
  registration().remove();
  setCurrentInstance(HINSTANCE(WORD(1)));
}

std::vector<HINSTANCE> runningInstances(const std::string& program) {
  std::vector<HINSTANCE> out;
  auto folder = registryFolder();
  if (!folder) return out;
  RegistryLock lock(*folder);
  for (const Entry& e : liveEntries(*folder))
    if (e.program == program) out.push_back(HINSTANCE(e.handle));
  return out;
}

void publishInstanceData(const void* block, std::size_t size) {
  Registration& r = registration();
  r.block = block;
  r.size = block ? size : 0;
  r.written.clear();
  updateInstanceData();
}

void updateInstanceData() {
  Registration& r = registration();
  if (!r.handle || !r.block) return;
  const auto* bytes = static_cast<const BYTE*>(r.block);
  // Unchanged bytes are not written again. The sizes are compared first, which keeps std::equal
  // inside written. That copy is updated only after a successful write, so a failed one is tried
  // again on the next call.
  if (r.written.size() == r.size && std::equal(bytes, bytes + r.size, r.written.begin()) && r.size) return;
  if (writeWhole(entryName(r.folder, r.handle, "data"), bytes, r.size))
    r.written.assign(bytes, bytes + r.size);
}

}  // namespace w16

int GetInstanceData(HINSTANCE instance, BYTE* data, int count) {
  if (!instance || !data || count <= 0) return 0;
  auto folder = w16::registryFolder();
  if (!folder) return 0;
  auto entry = w16::readEntry(*folder, instance.value);
  const w16::Registration& r = w16::registration();
  const std::string& program = r.handle ? r.program : w16::programName();
  if (!entry || !w16::isAlive(*entry) || entry->program != program) return 0;
  std::ifstream in(w16::entryName(*folder, instance.value, "data"), std::ios::binary);
  std::string snapshot((std::istreambuf_iterator<char>(in)), {});

  // The same place in the other instance's block as data has in ours.
  const auto* own = static_cast<const BYTE*>(r.block);
  // With data 40 bytes into our block, reading starts at byte 40 of the snapshot; a buffer
  // elsewhere starts at 0. If 50 bytes were saved and 20 asked for, 10 are copied.
  std::size_t offset = own && data >= own && data < own + r.size ? std::size_t(data - own) : 0;
  if (offset >= snapshot.size()) return 0;
  std::size_t n = std::min(std::size_t(count), snapshot.size() - offset);
  std::memcpy(data, snapshot.data() + offset, n);
  return int(n);
}
