// The resources compiled into a program: the files of its resource folders
// (by name and extension) and its string table. velumo_program() embeds a
// program's folders; a test embeds its own with velumo_embed_resources() or
// registers tables at run time.
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace w16 {

struct ResourceEntry {
  const char* name;       // file name without extension, upper case: "FILM", "51"
  const char* extension;  // upper case, without the dot: "BMP"
  const BYTE* data;
  std::size_t size;
};

struct StringEntry {
  UINT id;
  const char* text;  // cp1252
  std::size_t length;
};

// Adds tables; they must live as long as the program (static arrays). Tables
// registered later are searched first.
void registerResources(std::span<const ResourceEntry> files, std::span<const StringEntry> strings);

// A resource by type and name. Types BITMAP, ICON and CURSOR mean the files
// .BMP, .ICO and .CUR; any other type is the extension itself ("TXT", "DLG").
// A name "#12" finds the file named 12. Case does not matter. Empty when
// there is no such resource.
std::span<const BYTE> findResource(std::string_view type, std::string_view name);
std::optional<std::string_view> findString(UINT id);

}  // namespace w16
