/*
 * Finds a program in the build folder, starts it directly with posix_spawn, waits for it and
 * returns its exit code with what it printed. Output and errors go to two temporary files, read
 * after the child ends and then removed.
 */
#pragma once
// Runs a program the build made, as a user runs it: without a shell, capturing what it prints.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace kerv::test {

// exitCode stays -1 when the program could not be started or waited for, or was ended by a signal.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The program at `relative` in the build folder that holds this test program.
inline std::filesystem::path builtProgram(const std::filesystem::path& relative) {
  namespace fs = std::filesystem;
  // Climbs from the test program's own folder towards the root, and the first match wins. From
  // /b/tests/host, "host/kerv" is tried as /b/tests/host/host/kerv, /b/tests/host/kerv, then
  // /b/host/kerv.
  for (fs::path dir = fs::read_symlink("/proc/self/exe").parent_path(); dir != dir.root_path();
       dir = dir.parent_path())
    if (fs::path candidate = dir / relative; fs::exists(candidate)) return candidate;
  return {};
}

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The environment without a display, so that a program run by a test never opens the desktop.
inline std::vector<char*> environmentWithoutDisplay() {
  // The entries point into this process's environment and are not copies, so the list must be used
  // before the environment changes again.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
        entry.starts_with("QT_QPA_PLATFORM="))
      continue;
    env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

inline ProgramRun runProgram(const std::filesystem::path& program,
                             const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  // Calls in one process share these names, so they must run one after another.
  const std::string stem = "kerv-run-" + std::to_string(::getpid());
  const fs::path outFile = fs::temp_directory_path() / (stem + ".out");
  const fs::path errFile = fs::temp_directory_path() / (stem + ".err");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `all`, which must not grow or change from here until the
  // spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  int status = 0;
  std::vector<char*> env = environmentWithoutDisplay();
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), env.data()) == 0 &&
      ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.exitCode = WEXITSTATUS(status);
  posix_spawn_file_actions_destroy(&files);
  run.out = fileText(outFile);
  run.err = fileText(errFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return run;
}

}  // namespace kerv::test
