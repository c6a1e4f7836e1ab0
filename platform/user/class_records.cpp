// Class records in the runtime folder: one file per program, one line per
// class, fields separated by tabs.
#include "user/class_records.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "user/cursors.h"

namespace w16::user {
namespace {

std::filesystem::path recordFile() {
  std::filesystem::path dir;
  if (const char* d = std::getenv("VELUMO_RUNTIME_DIR"); d && *d)
    dir = d;
  else if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x)
    dir = std::filesystem::path(x) / "velumo";
  else
    dir = "/tmp/velumo-" + std::to_string(getuid());
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return dir / ("classes-" + (ec ? std::string("program") : exe.filename().string()) + ".txt");
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// Brushes belong to a process: a stock brush is recorded by its number, a
// system colour as itself, any other brush not at all.
std::string brushRecord(HBRUSH brush) {
  if (brush.value > 0 && brush.value <= COLOR_BTNHIGHLIGHT + 1) return std::to_string(brush.value);
  for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i)
    if (brush && GetStockObject(i).value == brush.value) return "s" + std::to_string(i);
  return "0";
}

HBRUSH brushFromRecord(const std::string& r) {
  if (!r.empty() && r[0] == 's') return handle_cast<HBRUSH>(GetStockObject(std::atoi(r.c_str() + 1)));
  int colour = std::atoi(r.c_str());
  return colour > 0 && colour <= COLOR_BTNHIGHLIGHT + 1 ? HBRUSH(WORD(colour)) : HBRUSH();
}

}  // namespace

void publishClass(const WindowClass& cls) {
  if (cls.procName.empty()) return;  // a later instance could not find the procedure
  std::filesystem::path file = recordFile();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::vector<std::string> lines;
  {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (splitTabs(line).empty() || splitTabs(line)[0] != cls.name) lines.push_back(line);
  }
  std::ostringstream line;
  line << cls.name << '\t' << cls.style << '\t' << cls.procName << '\t' << cls.clsExtra << '\t'
       << cls.wndExtra << '\t' << brushRecord(cls.background) << '\t' << cls.menuName << '\t'
       << cursorResourceName(cls.cursor) << '\t' << iconResourceName(cls.icon);
  lines.push_back(line.str());
  std::filesystem::path temp = file;
  temp += ".new";
  {
    std::ofstream out(temp);
    for (const auto& l : lines) out << l << '\n';
    if (!out) return;
  }
  std::filesystem::rename(temp, file, ec);
}

std::shared_ptr<WindowClass> adoptPublishedClass(const std::string& name) {
  std::ifstream in(recordFile());
  for (std::string line; std::getline(in, line);) {
    auto f = splitTabs(line);
    if (f.size() < 6 || f[0] != name) continue;
    WNDPROC proc = windowProcByName(f[2]);
    if (!proc) return nullptr;
    WNDCLASS wc;
    wc.style = UINT(std::strtoul(f[1].c_str(), nullptr, 10));
    wc.lpfnWndProc = proc;
    wc.cbClsExtra = std::atoi(f[3].c_str());
    wc.cbWndExtra = std::atoi(f[4].c_str());
    wc.hbrBackground = brushFromRecord(f[5]);
    std::string menu = f.size() > 6 ? f[6] : "";
    wc.lpszMenuName = menu.empty() ? nullptr : menu.c_str();
    wc.hCursor = f.size() > 7 ? cursorFromResourceName(f[7]) : HCURSOR();
    wc.hIcon = f.size() > 8 ? iconFromResourceName(f[8]) : HICON();
    wc.hInstance = HINSTANCE(WORD(1));
    wc.lpszClassName = name.c_str();
    if (!RegisterClass(&wc)) return nullptr;
    return findClass(name);
  }
  return nullptr;
}

}  // namespace w16::user
