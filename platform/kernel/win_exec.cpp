// WinExec without a shell: the program gets the rest of the line as its one
// argument, byte for byte.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <w16/kernel.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/dos_path.h"
#include "kernel/program_search.h"
#include "kernel/trace.h"

extern char** environ;

namespace {
constexpr UINT Started = 33;

UINT classicError(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
    case EAGAIN:
      return 8;
    default:
      return 11;  // ENOEXEC and the rest: not a program we can start
  }
}

// The environment of the new program: ours, with our drives.
std::vector<std::string> childEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "VELUMO_DRIVES=", 14) != 0) env.emplace_back(*e);
  env.push_back("VELUMO_DRIVES=" + w16::drivesAsEnvironment());
  return env;
}

// Starts the program detached (through an intermediate child that ends at
// once, so no zombie is left); the exec's errno when it could not start.
int startDetached(const std::string& program, const std::string* argument, const std::string& folder) {
  std::vector<std::string> env = childEnvironment();
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = program, arg1 = argument ? *argument : std::string();
  char* argv[] = {arg0.data(), argument ? arg1.data() : nullptr, nullptr};

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  pid_t middle = ::fork();
  if (middle < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return error;
  }
  if (middle == 0) {
    // Only async-signal-safe calls from here on.
    ::close(report[0]);
    if (!folder.empty()) (void)!::chdir(folder.c_str());  // a vanished folder: start where we are
    pid_t child = ::fork();
    if (child == 0) {
      ::execve(arg0.c_str(), argv, envp.data());
      int error = errno;
      (void)!::write(report[1], &error, sizeof error);
      ::_exit(127);
    }
    if (child < 0) {
      int error = errno;
      (void)!::write(report[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return n == sizeof error ? error : 0;
}

UINT execute(const char* cmdLine) {
  std::string_view line = cmdLine ? cmdLine : "";
  std::size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return 2;
  std::size_t end = line.find_first_of(" \t", begin);
  std::string_view name =
      line.substr(begin, end == std::string_view::npos ? line.size() - begin : end - begin);
  std::size_t restAt = end == std::string_view::npos ? line.size() : line.find_first_not_of(" \t", end);
  std::string rest(restAt == std::string_view::npos ? std::string_view{} : line.substr(restAt));

  auto found = w16::findProgram(name);
  if (auto* error = std::get_if<w16::SearchError>(&found)) return UINT(*error);
  std::string folder = w16::hostPathFor(".").value_or("");
  int error = startDetached(std::get<std::string>(found), rest.empty() ? nullptr : &rest, folder);
  return error ? classicError(error) : Started;
}
}  // namespace

UINT WinExec(LPCSTR cmdLine, UINT /*show*/) {
  UINT result = execute(cmdLine);
  w16::trace({"exec", cmdLine ? cmdLine : "", std::to_string(result)});
  return result;
}
