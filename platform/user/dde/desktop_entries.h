// Program groups and items as the host desktop's shortcuts: a freedesktop
// menu folder per group and a desktop entry per item, under the user's data
// and configuration folders (XDG_DATA_HOME, XDG_CONFIG_HOME).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16::user::progman {

// An Exec value that hands exactly these arguments to the program: each one
// quoted (with '"', '`', '$' and '\' escaped, '%' doubled), then the whole
// written as a string value. No argument can split or add another.
std::string execValue(const std::vector<std::string>& arguments);
// A string value: backslash, line breaks and tabs escaped, a leading blank as \s.
std::string stringValue(std::string_view text);

// The name shown for a group: an all-capital DOS name with only its first
// letter kept capital ("VELUMO" is shown "Velumo"), any other as given.
std::string groupDisplayName(std::string_view group);

bool groupExists(std::string_view group);
bool createGroup(std::string_view group);
// commandLine is a DOS command line: the program, then its one argument
// (the rest of the line). The item starts the program's host file in the
// program's folder (or workingFolder, a DOS folder, when given). False when
// the program is not an existing file or a name cannot be written.
bool addItem(std::string_view group, std::string_view commandLine, std::string_view title,
             std::string_view workingFolder);

// Where the files go (for tests and messages).
std::string applicationsFolder();
std::string entryFileName(std::string_view group, std::string_view title);

}  // namespace w16::user::progman
