// Every posting engine killed with SIGKILL at random moments and run by several users at
// once, on both databases: the ledger's invariants hold after every kill, and a run to the
// end posts each document exactly once. The engines are the soak driver's table
// (tests/reliability/posting_soak.cpp); scripts/posting_soak.sh runs the long form.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/db_test.h"

namespace kerv::test {
namespace {

int envOr(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? std::atoi(text) : fallback;
}

pid_t spawn(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    execv(KERV_SOAK, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the process at most `seconds`; -1 when it hung (it is killed then).
int waitFor(pid_t pid, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The soak driver's command; its output when `output` is given.
int soak(const std::string& url, const std::vector<std::string>& args,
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

std::vector<std::string> engines() {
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

void expectInvariants(const std::string& url, const std::string& engine, bool complete,
                      const std::string& when) {
  std::string out;
  std::vector<std::string> args{"check", engine};
  if (complete) args.push_back("complete");
  EXPECT_EQ(soak(url, args, &out), 0) << engine << " " << when << "\n" << out;
}

class PostingKill : public DbTest {};

TEST_P(PostingKill, KilledAtRandomTheLedgerHoldsAndARerunPostsEachDocumentOnce) {
  const int kills = envOr("KERV_SOAK_KILLS", 3);
  const int documents = envOr("KERV_SOAK_DOCUMENTS", 20);
  std::mt19937 random(envOr("KERV_SOAK_SEED", 20311));
  const std::vector<std::string> names = engines();
  ASSERT_FALSE(names.empty());
  for (const std::string& engine : names) {
    SCOPED_TRACE(engine);
    const std::vector<std::string> seed{"seed", engine, std::to_string(documents)};
    // How long a whole run takes here: the kills fall inside it.
    ASSERT_EQ(soak(url(), seed), 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(spawn({KERV_SOAK, url(), "post", engine}), 120), 0);
    const auto runMs = std::max<long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
    ASSERT_EQ(soak(url(), seed), 0);
    int killedMidRun = 0;
    // A kill that comes after its run ended proves nothing: go on until one has landed
    // mid-run (a loaded machine stretches runs unevenly), within a bound.
    for (int k = 0; k < kills || (killedMidRun == 0 && k < kills + 12); ++k) {
      const pid_t pid = spawn({KERV_SOAK, url(), "post", engine});
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % (runMs * 3 / 4 + 1)));
      kill(pid, SIGKILL);
      const int end = waitFor(pid, 60);
      ASSERT_NE(end, -1);
      if (end == 128 + SIGKILL) ++killedMidRun;
      expectInvariants(url(), engine, false, "after kill " + std::to_string(k + 1));
      // A run that finished before its kill leaves nothing to kill: new documents.
      if (soak(url(), {"check", engine, "complete"}) == 0) {
        ASSERT_EQ(soak(url(), seed), 0);
      }
    }
    EXPECT_GT(killedMidRun, 0) << "no kill landed while the run was posting";
    const pid_t rest = spawn({KERV_SOAK, url(), "post", engine});
    ASSERT_EQ(waitFor(rest, 120), 0);
    expectInvariants(url(), engine, true, "after the run to the end");
  }
}

TEST_P(PostingKill, SeveralPostersAtOncePostEachDocumentOnceWithoutHanging) {
  const int documents = envOr("KERV_SOAK_DOCUMENTS", 12);
  for (const std::string& engine : engines()) {
    for (const int posters : {2, 4}) {
      SCOPED_TRACE(engine + " x" + std::to_string(posters));
      ASSERT_EQ(soak(url(), {"seed", engine, std::to_string(documents)}), 0);
      std::vector<pid_t> pids;
      for (int p = 0; p < posters; ++p) pids.push_back(spawn({KERV_SOAK, url(), "post", engine}));
      for (const pid_t pid : pids) EXPECT_EQ(waitFor(pid, 120), 0) << "a poster hung or died";
      // What a busy run left is posted by the next one.
      ASSERT_EQ(waitFor(spawn({KERV_SOAK, url(), "post", engine}), 120), 0);
      expectInvariants(url(), engine, true, "after the posters");
    }
  }
}

KERV_DB_TEST_SUITE(PostingKill);

}  // namespace
}  // namespace kerv::test
