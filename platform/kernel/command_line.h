// The classic command line from the host's arguments.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace w16 {

// The arguments after the program joined by blanks, unparsed. An argument
// that names an existing host file becomes its DOS path; when no mapped drive
// reaches the file within 63 characters, its folder is mapped to a free drive.
std::string commandLineFor(std::span<char* const> argv);

// The DOS path of an existing host entry, mapping its folder to a free drive
// when no drive reaches it within 63 characters. suffix is added to the name
// (".EXE" for a program without extension) and counts toward the length.
std::optional<std::string> reachableDosPath(const std::string& hostPath, const std::string& suffix = "",
                                            std::size_t limit = 63);

}  // namespace w16
