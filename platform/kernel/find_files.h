// File search by DOS pattern: the C++ side of _dos_findfirst/_dos_findnext.
#pragma once

#include <w16/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct FoundEntry {
  std::string name;  // DOS name, upper case, at most 12 characters
  BYTE attrib = 0;   // _A_SUBDIR, _A_HIDDEN, _A_RDONLY
  DWORD size = 0;
  WORD time = 0;  // DOS packed time and date of the last write
  WORD date = 0;
  std::string hostPath;
};

// The entries of the pattern's folder that match it, as _dos_findfirst
// describes; nothing when the folder does not exist or the pattern is bad.
std::optional<std::vector<FoundEntry>> findEntries(std::string_view dosPattern, unsigned attrib);

// '*' and '?' against a DOS name, case-insensitive; "X.*" also matches "X".
bool matchesPattern(std::string_view pattern, std::string_view name);

}  // namespace w16
