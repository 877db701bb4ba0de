/*
 * Starts the installer as a separate process and recovers this process's own arguments.
 * spawn_installer reports only whether the start succeeded; it neither waits for the process nor
 * learns its exit status.
 */
#include "platform/updater/launch.h"

#include <spawn.h>

#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace quorvanta::platform::updater {

std::optional<std::string> spawn_installer(const CommandLine& line, std::string_view test_launcher) {
  std::vector<std::string> argv;
  if (!test_launcher.empty()) argv.emplace_back(test_launcher);
  argv.push_back(line.program);
  argv.insert(argv.end(), line.args.begin(), line.args.end());
  std::vector<char*> c_argv;
  // These pointers go into argv's strings, so argv must be complete before this loop and unchanged
  // until the spawn returns.
  for (auto& a : argv) c_argv.push_back(a.data());
  c_argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // The installer outlives us: keep it out of our session and process group.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const std::string& program = argv.front();
  // A name without a slash is looked up in PATH; one with a slash is used as a path.
  int rc = program.find('/') == std::string::npos
               ? posix_spawnp(&pid, program.c_str(), nullptr, &attr, c_argv.data(), environ)
               : posix_spawn(&pid, program.c_str(), nullptr, &attr, c_argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  // The spawn calls return the error number rather than setting errno.
  if (rc != 0) return std::string(std::strerror(rc));
  return std::nullopt;
}

std::vector<std::string> running_program_args() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  // The kernel ends each argument with a NUL, so app\0-x\0\0 gives app, -x and an empty argument.
  // An unreadable file gives an empty list.
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());
  return args;
}

}  // namespace quorvanta::platform::updater
