// Where WinExec finds a program.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace w16 {

enum class SearchError { NotFound = 2, PathNotFound = 3 };

// The host executable a DOS program name means: a name with a folder in that
// folder, otherwise in the current folder, the program's own folder, then
// PATH. Names match case-insensitively, and "NAME.EXE" also matches "name".
std::variant<std::string, SearchError> findProgram(std::string_view dosName);

}  // namespace w16
