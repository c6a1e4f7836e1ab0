// Running the real programs from a test: the program as its own process,
// with the settings a test gives it and none of the test's own VELUMO_ ones.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

// Runs args[0] (looked up on PATH when it names no folder) with the rest of
// args, in folder when one is given, and waits for it. Its environment is
// settings followed by the test's own without its VELUMO_ variables. The
// exit code; -1000 when it could not start, -1001 when it did not exit.
inline int runProgram(std::vector<std::string> args, const std::vector<std::string>& settings,
                      const std::string& folder = {}) {
  std::vector<std::string> env = settings;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "VELUMO_", 7) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1000;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1001;
}

// The settings of a scripted run: the script, written to scriptPath here;
// the end after exitAfterMs; the trace to tracePath unless that is empty.
inline std::vector<std::string> scriptSettings(const std::string& scriptPath, const std::string& script,
                                               int exitAfterMs, const std::string& tracePath = {}) {
  std::ofstream(scriptPath) << script;
  std::vector<std::string> settings{"VELUMO_SCRIPT=" + scriptPath,
                                    "VELUMO_EXIT_AFTER_MS=" + std::to_string(exitAfterMs)};
  if (!tracePath.empty()) settings.push_back("VELUMO_TRACE=" + tracePath);
  return settings;
}
