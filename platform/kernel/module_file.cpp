/*
 * Fills the buffer with the running executable's path in DOS form; a path that cannot be given
 * leaves an empty string and returns 0.
 */
#include <w16/kernel.h>

#include <cstring>
#include <filesystem>

#include "kernel/command_line.h"
#include "kernel/program_info.h"

int GetModuleFileName(HINSTANCE /*instance*/, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  const std::string& host = w16::programHostPath();
  // A host file without an extension passes .EXE along as the suffix.
  std::string suffix = std::filesystem::path(host).has_extension() ? "" : ".EXE";
  auto dos = w16::reachableDosPath(host, suffix, std::size_t(size - 1));
  if (!dos) return 0;
  std::memcpy(buffer, dos->c_str(), dos->size() + 1);
  return int(dos->size());
}
