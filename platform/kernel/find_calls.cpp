// _dos_findfirst/_dos_findnext over findEntries: each search is kept by an
// id stored in find_t.reserved until its last entry has been handed out.
#include <w16/kernel.h>

#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "kernel/find_files.h"

namespace {
constexpr unsigned NoMoreFiles = 18;
constexpr unsigned PathNotFound = 3;
constexpr std::size_t MaxOpenSearches = 64;  // abandoned searches are dropped, oldest first

struct Search {
  std::vector<w16::FoundEntry> entries;
  std::size_t next = 0;
};

// order holds the ids of searches from oldest to newest. Both change together under lock; an id in
// one but not the other would upset the limit.
struct SearchTable {
  std::mutex lock;
  std::uint32_t lastId = 0;
  std::unordered_map<std::uint32_t, Search> searches;
  std::deque<std::uint32_t> order;
};

SearchTable& searches() {
  static SearchTable table;
  return table;
}

void fill(find_t* info, const w16::FoundEntry& e) {
  info->attrib = e.attrib;
  info->wr_time = e.time;
  info->wr_date = e.date;
  info->size = e.size;
  std::memset(info->name, 0, sizeof info->name);
  // At most size - 1 bytes are copied over the zeroed field, so the name ends in a null byte even
  // when cut.
  std::memcpy(info->name, e.name.data(), std::min(e.name.size(), sizeof info->name - 1));
}

std::uint32_t idOf(const find_t* info) {
  std::uint32_t id;
  std::memcpy(&id, info->reserved, sizeof id);
  return id;
}
}  // namespace

unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* info) {
  if (!pattern || !info) return PathNotFound;
  std::memset(info, 0, sizeof *info);
  auto entries = w16::findEntries(pattern, attrib);
  if (!entries) return PathNotFound;
  if (entries->empty()) return NoMoreFiles;
  fill(info, entries->front());
  // A single match needs no stored search: reserved stays 0, an id never given out, so the next
  // _dos_findnext returns NoMoreFiles.
  if (entries->size() == 1) return 0;

  SearchTable& t = searches();
  std::lock_guard guard(t.lock);
  std::uint32_t id = ++t.lastId;
  if (id == 0) id = ++t.lastId;  // 0 marks "no search"
  t.searches[id] = Search{std::move(*entries), 1};
  t.order.push_back(id);
  // The 65th open search pushes out the oldest, whose next _dos_findnext then returns NoMoreFiles.
  while (t.order.size() > MaxOpenSearches) {
    t.searches.erase(t.order.front());
    t.order.pop_front();
  }
  std::memcpy(info->reserved, &id, sizeof id);
  return 0;
}

unsigned _dos_findnext(find_t* info) {
  if (!info) return NoMoreFiles;
  SearchTable& t = searches();
  std::lock_guard guard(t.lock);
  auto it = t.searches.find(idOf(info));
  if (it == t.searches.end()) return NoMoreFiles;
  Search& s = it->second;
  // next is in range here, as a search is dropped as soon as its last entry goes out. fill()
  // leaves reserved alone, so the id is still there to remove from order before it is cleared.
  fill(info, s.entries[s.next++]);
  if (s.next == s.entries.size()) {
    t.searches.erase(it);
    std::erase(t.order, idOf(info));
    std::memset(info->reserved, 0, sizeof info->reserved);
  }
  return 0;
}
