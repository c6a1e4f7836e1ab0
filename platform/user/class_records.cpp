// Class records in the runtime folder: one file per program, one line per
// class, fields separated by tabs. The folder is the one checked runtime
// folder; a record is read without following links and replaced through a
// new file of its own name, and a line whose values are out of range is
// refused as a whole.
#include "user/class_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "kernel/instance_registry.h"
#include "kernel/program_info.h"
#include "kernel/runtime_folder.h"
#include "user/cursors.h"

namespace w16::user {
namespace {

// More than any class of the suite asks for; a record beyond it is not ours.
constexpr long MaxExtraBytes = 1024;
// Records of a program are a few lines.
constexpr std::size_t MaxRecordBytes = 64 * 1024;
// How long a later instance waits for the first one to record its class.
constexpr auto RecordWait = std::chrono::seconds(3);
constexpr auto RecordPoll = std::chrono::milliseconds(20);

std::optional<std::string> recordFile() {
  auto dir = runtimeFolder();
  if (!dir) return std::nullopt;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return *dir + "/classes-" + (ec ? std::string("program") : exe.filename().string()) + ".txt";
}

std::string readRecords(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= MaxRecordBytes) {
    text.resize(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += std::size_t(n);
    }
    text.resize(got);
  }
  ::close(fd);
  return text;
}

// Through a new file of a name no one else can have chosen, renamed over the records.
void writeRecords(const std::string& path, const std::string& text) {
  std::string pattern = path + ".XXXXXX";
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(pattern.c_str(), path.c_str()) != 0) ::unlink(pattern.c_str());
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// A decimal number within [low, high], written as nothing else.
std::optional<long long> number(const std::string& text, long long low, long long high) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == text.size() || !std::all_of(text.begin() + std::ptrdiff_t(digits), text.end(),
                                            [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Brushes belong to a process: a stock brush is recorded by its number, a
// system colour as itself, any other brush not at all.
std::string brushRecord(HBRUSH brush) {
  if (brush.value > 0 && brush.value <= COLOR_BTNHIGHLIGHT + 1) return std::to_string(brush.value);
  for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i)
    if (brush && GetStockObject(i).value == brush.value) return "s" + std::to_string(i);
  return "0";
}

std::optional<HBRUSH> brushFromRecord(const std::string& r) {
  if (!r.empty() && r[0] == 's') {
    auto stock = number(r.substr(1), WHITE_BRUSH, NULL_BRUSH);
    if (!stock) return std::nullopt;
    return handle_cast<HBRUSH>(GetStockObject(int(*stock)));
  }
  auto colour = number(r, 0, COLOR_BTNHIGHLIGHT + 1);
  if (!colour) return std::nullopt;
  return *colour > 0 ? HBRUSH(WORD(*colour)) : HBRUSH();
}

// Makes the class of a record line; false when any value of it is refused.
bool registerFromRecord(const std::vector<std::string>& f, const std::string& name) {
  if (f.size() < 6 || f.size() > 9) return false;
  WNDPROC proc = windowProcByName(f[2]);
  auto style = number(f[1], 0, UINT_MAX);
  auto clsExtra = number(f[3], 0, MaxExtraBytes);
  auto wndExtra = number(f[4], 0, MaxExtraBytes);
  auto brush = brushFromRecord(f[5]);
  if (!proc || !style || !clsExtra || !wndExtra || !brush) return false;
  WNDCLASS wc;
  wc.style = UINT(*style);
  wc.lpfnWndProc = proc;
  wc.cbClsExtra = int(*clsExtra);
  wc.cbWndExtra = int(*wndExtra);
  wc.hbrBackground = *brush;
  std::string menu = f.size() > 6 ? f[6] : "";
  wc.lpszMenuName = menu.empty() ? nullptr : menu.c_str();
  wc.hCursor = f.size() > 7 ? cursorFromResourceName(f[7]) : HCURSOR();
  wc.hIcon = f.size() > 8 ? iconFromResourceName(f[8]) : HICON();
  wc.hInstance = HINSTANCE(WORD(1));
  wc.lpszClassName = name.c_str();
  return RegisterClass(&wc) != 0;
}

// Another instance of this program is running, so its record may be on its way.
bool earlierInstanceRuns() {
  const HINSTANCE self = currentInstance();
  for (HINSTANCE other : runningInstances(programName()))
    if (other != self) return true;
  return false;
}

enum class Found { Registered, Refused, Absent };

Found adoptFrom(const std::string& path, const std::string& name) {
  std::istringstream records(readRecords(path));
  for (std::string line; std::getline(records, line);) {
    auto fields = splitTabs(line);
    if (fields.empty() || fields[0] != name) continue;
    return registerFromRecord(fields, name) ? Found::Registered : Found::Refused;
  }
  return Found::Absent;
}

}  // namespace

void publishClass(const WindowClass& cls) {
  if (cls.procName.empty()) return;  // a later instance could not find the procedure
  auto file = recordFile();
  if (!file) return;
  std::string text;
  std::istringstream old(readRecords(*file));
  for (std::string line; std::getline(old, line);) {
    auto fields = splitTabs(line);
    if (!fields.empty() && fields[0] != cls.name) text += line + '\n';
  }
  std::ostringstream line;
  line << cls.name << '\t' << cls.style << '\t' << cls.procName << '\t' << cls.clsExtra << '\t'
       << cls.wndExtra << '\t' << brushRecord(cls.background) << '\t' << cls.menuName << '\t'
       << cursorResourceName(cls.cursor) << '\t' << iconResourceName(cls.icon) << '\n';
  writeRecords(*file, text + line.str());
}

std::shared_ptr<WindowClass> adoptPublishedClass(const std::string& name) {
  auto file = recordFile();
  if (!file) return nullptr;
  // An instance started at the same time as the first may look before the
  // first has recorded its class: it waits a while for the record.
  const auto deadline = std::chrono::steady_clock::now() + RecordWait;
  while (true) {
    switch (adoptFrom(*file, name)) {
      case Found::Registered:
        return findClass(name);
      case Found::Refused:
        return nullptr;
      case Found::Absent:
        break;
    }
    if (std::chrono::steady_clock::now() >= deadline || !earlierInstanceRuns()) return nullptr;
    std::this_thread::sleep_for(RecordPoll);
  }
}

}  // namespace w16::user
