// Where WinExec finds a program.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace w16 {

enum class SearchError { NotFound = 2, PathNotFound = 3, NotAProgram = 11 };

// The host executable a DOS program name means, found only in the suite's own
// world: a name with a folder in that folder of the drives, otherwise in the
// current folder, then the program's own folder; never along the host's PATH.
// Only ".EXE" names are programs. Names match case-insensitively, and
// "NAME.EXE" also matches "name".
std::variant<std::string, SearchError> findProgram(std::string_view dosName);

}  // namespace w16
