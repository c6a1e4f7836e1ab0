/*
 * Writes program groups and items as freedesktop files. A group becomes a .directory file and a
 * merged .menu file, and an item becomes a .desktop file. The id that groupId makes from the
 * group's name ties them together: it appears in the file names and, as "X-" plus the id, in the
 * category by which the menu collects its items. createGroup has to come before addItem, which
 * refuses a group without a .directory file. Names arrive in code page 1252 and are converted to
 * UTF-8, checked and escaped before they reach writeFile.
 */
#include "user/dde/desktop_entries.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "kernel/cp1252.h"
#include "kernel/dos_path.h"

namespace w16::user::progman {
namespace {
namespace fs = std::filesystem;

std::string userFolder(const char* variable, const char* underHome) {
  // A relative path in the variable is ignored, since it would depend on the current folder. The
  // folder under HOME is used then, or one under /tmp when HOME is unset or empty.
  if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + underHome;
}

std::string dataHome() { return userFolder("XDG_DATA_HOME", ".local/share"); }
std::string configHome() { return userFolder("XDG_CONFIG_HOME", ".config"); }

// Lower-case letters and digits, other runs as one '-'.
std::string slug(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // Bytes from 0x80 up count as separators whatever the locale says, so file names stay plain
    // ASCII. "Velumo & Co." becomes "velumo-co": the run " & " gives one '-', and the one left by
    // the full stop is removed at the end.
    if (std::isalnum(c) && c < 0x80)
      out += char(std::tolower(c));
    else if (!out.empty() && out.back() != '-')
      out += '-';
  }
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out.empty() ? "item" : out;
}

std::string groupId(std::string_view group) { return "velumo-" + slug(group); }

// Valid UTF-8 without control characters, as a desktop file needs.
bool writable(std::string_view utf8) {
  for (unsigned char c : utf8)
    if (c < 0x20 || c == 0x7F) return false;
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = utf8[i];
    // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4 is 14, so two.
    // A continuation byte in this place matches nothing and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last following byte must lie inside the text. This stops the loop below from reading
    // past the end when a sequence is cut short.
    if (extra < 0 || i + std::size_t(extra) >= utf8.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(utf8[i + k]) >> 6) != 2) return false;
    i += std::size_t(extra) + 1;
  }
  return true;
}

std::string xmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// Written beside the target and renamed over it, so a reader never sees half.
bool writeFile(const fs::path& path, const std::string& content) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  // The temporary file sits in the target's folder, so the rename stays within one file system and
  // replaces the target in one step. The process number keeps two running programs from writing
  // the same temporary file.
  temp += ".new" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushed before the test, because a full disk may show only when the buffered text is written
    // out.
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

fs::path directoryFile(std::string_view group) {
  return fs::path(dataHome()) / "desktop-directories" / (groupId(group) + ".directory");
}

// The program of a DOS command line: the shortest prefix ending before a
// blank (or the whole line) that names an existing file; the rest after
// that blank is its argument.
std::optional<std::pair<std::string, std::string>> splitProgram(std::string_view line) {
  for (std::size_t end = 0; end <= line.size(); ++end) {
    // For "C:\MY APP\A.EXE X.TXT" it tries "C:\MY", then "C:\MY APP\A.EXE". If the second names a
    // file, "X.TXT" is the argument. A folder that matches a prefix is passed over, because only a
    // regular file ends the search.
    if (end < line.size() && line[end] != ' ') continue;
    std::string_view program = line.substr(0, end);
    ResolvedPath r = resolveDosPath(program);
    std::error_code ec;
    if (r.status == PathStatus::Found && fs::is_regular_file(r.hostPath, ec)) {
      std::string_view rest = end < line.size() ? line.substr(end + 1) : std::string_view{};
      return std::make_pair(r.hostPath, std::string(rest));
    }
  }
  return std::nullopt;
}

}  // namespace

std::string execValue(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& a : arguments) {
    if (!line.empty()) line += ' ';
    line += '"';
    for (char c : a) {
      // The escaping has two layers, and the order matters. The argument C:\A first becomes
      // "C:\\A" inside its quotes, then stringValue doubles each backslash again, giving
      // "C:\\\\A". A reader undoes them in reverse.
      if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
      // A single '%' would start a field code in an Exec line.
      if (c == '%') line += '%';
      line += c;
    }
    line += '"';
  }
  return stringValue(line);
}

std::string stringValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == ' ' && i == 0)
      out += "\\s";
    else
      out += c;
  }
  return out;
}

std::string groupDisplayName(std::string_view group) {
  std::string name(group);
  // A single lower-case letter keeps the name as given. "MY TOOLS" is shown as "My tools", while
  // "MyTools" stays unchanged.
  bool allCapital = !name.empty();
  for (unsigned char c : name)
    if (std::islower(c)) allCapital = false;
  if (allCapital)
    for (std::size_t i = 1; i < name.size(); ++i)
      name[i] = char(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

std::string applicationsFolder() { return dataHome() + "/applications"; }

std::string entryFileName(std::string_view group, std::string_view title) {
  return groupId(group) + "-" + slug(title) + ".desktop";
}

bool groupExists(std::string_view group) {
  std::error_code ec;
  // The .directory file alone decides, so groups made in an earlier run are found again.
  return !group.empty() && fs::is_regular_file(directoryFile(group), ec);
}

bool createGroup(std::string_view group) {
  auto name = cp1252ToUtf8(groupDisplayName(group));
  if (group.empty() || !name || !writable(*name)) return false;
  std::string id = groupId(group);
  std::string directory = "[Desktop Entry]\nType=Directory\nName=" + stringValue(*name) + "\n";
  // The file is merged into the desktop's Applications menu and adds a submenu there. Its Include
  // rule takes entries with the group's category, which addItem writes, so the menu need not
  // change when an item is added.
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
      xmlText(*name) + "</Name>\n    <Directory>" + id +
      ".directory</Directory>\n    <Include>\n      <Category>X-" + id +
      "</Category>\n    </Include>\n  </Menu>\n</Menu>\n";
  return writeFile(directoryFile(group), directory) &&
         writeFile(fs::path(configHome()) / "menus" / "applications-merged" / (id + ".menu"), menu);
}

bool addItem(std::string_view group, std::string_view commandLine, std::string_view title,
             std::string_view workingFolder) {
  if (!groupExists(group)) return false;
  auto program = splitProgram(commandLine);
  // Without a title the whole command line serves as the shown name.
  auto name = cp1252ToUtf8(title.empty() ? std::string_view(commandLine) : title);
  if (!program || !name) return false;
  auto argument = cp1252ToUtf8(program->second);
  std::string folder = fs::path(program->first).parent_path().string();
  if (!workingFolder.empty()) {
    ResolvedPath r = resolveDosPath(workingFolder);
    std::error_code ec;
    // A working folder that was given but does not exist refuses the item; the program's own
    // folder is not used in its place.
    if (r.status != PathStatus::Found || !fs::is_directory(r.hostPath, ec)) return false;
    folder = r.hostPath;
  }
  // Everything is checked before anything is written. Host paths are included because a Linux file
  // name may hold any bytes and need not be UTF-8.
  if (!argument || !writable(program->first) || !writable(folder) || !writable(*name) || !writable(*argument))
    return false;
  std::vector<std::string> exec{program->first};
  // The rest of the line stays one argument, blanks included. An empty one is left out, as it
  // would reach the program as an extra empty argument.
  if (!argument->empty()) exec.push_back(*argument);
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + stringValue(*name) +
                      "\nExec=" + execValue(exec) + "\nPath=" + stringValue(folder) +
                      "\nTerminal=false\nCategories=X-" + groupId(group) + ";\n";
  return writeFile(fs::path(applicationsFolder()) / entryFileName(group, title), entry);
}

}  // namespace w16::user::progman
