#include "frontends/qt/open_with_program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

extern char** environ;

namespace kerv::qt {
namespace {

constexpr int kStarted = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
// xdg-open reports a missing association within this time; a program still running after it
// was started.
constexpr std::chrono::milliseconds kVerdictTime(1500);

}  // namespace

int openWithDesktop(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return kFileNotFound;
  std::string program = "xdg-open";
  std::string argument = path;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return kNoAssociation;

  // The child is reaped by a thread of its own, so the caller waits only for the verdict.
  auto status = std::make_shared<std::promise<int>>();
  std::future<int> verdict = status->get_future();
  std::thread([pid, status] {
    int raw = 0;
    status->set_value(waitpid(pid, &raw, 0) == pid ? raw : -1);
  }).detach();
  if (verdict.wait_for(kVerdictTime) != std::future_status::ready) return kStarted;
  const int raw = verdict.get();
  if (raw >= 0 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return kStarted;
  if (raw >= 0 && WIFEXITED(raw) && WEXITSTATUS(raw) == 2) return kFileNotFound;
  return kNoAssociation;
}

}  // namespace kerv::qt
