/*
 * Looks up resources and strings in tables that are registered at run time and searched under one
 * lock. Only the spans are stored, and results point straight into the registered data, which is
 * why they stay valid after the lock is released.
 */
#include "kernel/resources.h"

#include <w16/kernel.h>

#include <mutex>
#include <vector>

#include "kernel/cp1252.h"

namespace w16 {
namespace {
struct Tables {
  std::mutex lock;
  std::vector<std::span<const ResourceEntry>> files;
  std::vector<std::span<const StringEntry>> strings;
};

Tables& tables() {
  static Tables t;
  return t;
}

std::string extensionFor(std::string_view type) {
  std::string up = ansiUpper(type);
  if (up == "BITMAP") return "BMP";
  if (up == "ICON") return "ICO";
  if (up == "CURSOR") return "CUR";
  return up;
}
}  // namespace

void registerResources(std::span<const ResourceEntry> files, std::span<const StringEntry> strings) {
  Tables& t = tables();
  std::lock_guard guard(t.lock);
  // Inserting at the front lets a later table hide an equal entry of an earlier one.
  t.files.insert(t.files.begin(), files);
  t.strings.insert(t.strings.begin(), strings);
}

std::span<const BYTE> findResource(std::string_view type, std::string_view name) {
  std::string ext = extensionFor(type);
  // Only the request is put in upper case; the entries are compared as they stand, so a lower-case
  // name in a table is never found.
  std::string wanted = ansiUpper(name.starts_with('#') ? name.substr(1) : name);
  Tables& t = tables();
  std::lock_guard guard(t.lock);
  for (const auto& table : t.files)
    for (const ResourceEntry& e : table)
      if (wanted == e.name && ext == e.extension) return {e.data, e.size};
  return {};
}

std::optional<std::string_view> findString(UINT id) {
  Tables& t = tables();
  std::lock_guard guard(t.lock);
  for (const auto& table : t.strings)
    for (const StringEntry& e : table)
      if (e.id == id) return std::string_view(e.text, e.length);
  return std::nullopt;
}

}  // namespace w16

int LoadString(HINSTANCE /*instance*/, UINT id, LPSTR buffer, int bufferSize) {
  // Text that is too long is cut: "Hello" with a bufferSize of 4 stores "Hel" and returns 3. An
  // unknown id gives an empty string and 0.
  if (!buffer || bufferSize <= 0) return 0;
  std::string_view text = w16::findString(id).value_or(std::string_view());
  std::size_t n = std::min(text.size(), std::size_t(bufferSize - 1));
  text.copy(buffer, n);
  buffer[n] = '\0';
  return int(n);
}
