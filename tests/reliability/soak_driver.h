#pragma once
// Driving the soak program (tests/reliability/posting_soak.cpp) from a test: its commands as
// separate processes, a run that can be killed once it says it is writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kerv::test::soak_driver {

inline int envOr(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

// A `post` run in its own process; `writing` is readable with its marker line once it has
// started and is about to write.
struct PostingRun {
  pid_t pid = -1;
  int writing = -1;
};

inline PostingRun startPosting(const std::string& url, const std::string& engine) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(ends[0]);
    dup2(ends[1], STDOUT_FILENO);
    const char* argv[] = {KERV_SOAK, url.c_str(), "post", engine.c_str(), nullptr};
    execv(KERV_SOAK, const_cast<char**>(argv));
    _exit(127);
  }
  ::close(ends[1]);
  return {pid, ends[0]};
}

// Waits at most `seconds` for the run to say it is writing; false when it ended or hung first.
inline bool waitUntilWriting(const PostingRun& run, int seconds) {
  std::string seen;
  pollfd watched{run.writing, POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (poll(&watched, 1, 50) <= 0) continue;
    char c = 0;
    if (::read(run.writing, &c, 1) != 1) return false;
    if (c == '\n') return seen == "WRITING";
    seen += c;
  }
  return false;
}

// Waits for the process at most `seconds`; -1 when it hung (it is killed then).
inline int waitFor(pid_t pid, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int finish(PostingRun& run, int seconds) {
  const int end = waitFor(run.pid, seconds);
  ::close(run.writing);
  return end;
}

// The soak program's command; its output when `output` is given.
inline int soak(const std::string& url, const std::vector<std::string>& args,
                std::string* output = nullptr) {
  std::string command = std::string(KERV_SOAK) + " '" + url + "'";
  for (const std::string& a : args) command += " " + a;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  std::string text;
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  const int status = pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the engine has left to write; -1 when it could not be read.
inline long pending(const std::string& url, const std::string& engine) {
  std::string out;
  if (soak(url, {"pending", engine}, &out) != 0) return -1;
  return std::atol(out.c_str());
}

inline std::vector<std::string> engines() {
  std::vector<std::string> names;
  FILE* pipe = popen((std::string(KERV_SOAK) + " engines").c_str(), "r");
  char line[128];
  while (pipe && std::fgets(line, sizeof line, pipe)) {
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    if (!name.empty()) names.push_back(name);
  }
  if (pipe) pclose(pipe);
  return names;
}

// The check's exit code (0: every invariant holds) and what it printed.
inline int check(const std::string& url, const std::string& engine, bool complete,
                 std::string* output = nullptr) {
  std::vector<std::string> args{"check", engine};
  if (complete) args.push_back("complete");
  return soak(url, args, output);
}

inline void expectInvariants(const std::string& url, const std::string& engine, bool complete,
                             const std::string& when) {
  std::string out;
  EXPECT_EQ(check(url, engine, complete, &out), 0) << engine << " " << when << "\n" << out;
}

// A run to the end, which must exit cleanly.
inline int postToTheEnd(const std::string& url, const std::string& engine) {
  PostingRun run = startPosting(url, engine);
  return finish(run, 120);
}

}  // namespace kerv::test::soak_driver
