// Every posting engine killed with SIGKILL while it writes and run by several users at once,
// on both databases: the ledger's invariants hold after every kill, and a run to the end
// posts each document exactly once. The engines are the soak driver's table
// (tests/reliability/posting_soak.cpp); scripts/posting_soak.sh runs the long form.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/soak_driver.h"
#include "tests/support/db_test.h"

namespace kerv::test {
namespace {

using namespace soak_driver;

class PostingKill : public DbTest {};

// How long a run writes here, from its marker to its end: the kills fall inside it.
long writingMs(const std::string& url, const std::string& engine) {
  PostingRun run = startPosting(url, engine);
  if (!waitUntilWriting(run, 120)) return -1;
  const auto start = std::chrono::steady_clock::now();
  if (finish(run, 120) != 0) return -1;
  return std::max<long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count());
}

TEST_P(PostingKill, KilledWhileWritingTheLedgerHoldsAndARerunPostsEachDocumentOnce) {
  const int kills = envOr("KERV_SOAK_KILLS", 3);
  const int documents = envOr("KERV_SOAK_DOCUMENTS", 20);
  // Kills past `kills` allowed while none has landed yet (a loaded machine stretches runs).
  const int extraKills = envOr("KERV_SOAK_EXTRA_KILLS", 30);
  std::mt19937 random(envOr("KERV_SOAK_SEED", 20311));
  const std::vector<std::string> names = engines();
  ASSERT_FALSE(names.empty());
  for (const std::string& engine : names) {
    SCOPED_TRACE(engine);
    const std::vector<std::string> seed{"seed", engine, std::to_string(documents)};
    ASSERT_EQ(soak(url(), seed), 0);
    const long runMs = writingMs(url(), engine);
    ASSERT_GT(runMs, 0) << "the timed run did not write to the end";
    ASSERT_EQ(soak(url(), seed), 0);
    int landed = 0, delivered = 0;
    // The delays are drawn between `early` and `late`, which close in on the writing: a kill
    // that found nothing written moves `early` up to its delay, one that found everything
    // written moves `late` down to it (runs of a loaded machine vary, so each bound gives way
    // when the other passes it).
    long early = 0, late = runMs;
    long before = pending(url(), engine);
    for (int k = 0; k < kills || (landed == 0 && k < kills + extraKills); ++k) {
      ASSERT_GT(before, 0);
      const long delay = early + static_cast<long>(random() % (late - early + 1));
      PostingRun run = startPosting(url(), engine);
      if (waitUntilWriting(run, 60)) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      kill(run.pid, SIGKILL);
      const int end = finish(run, 60);
      ASSERT_NE(end, -1);
      delivered += end == 128 + SIGKILL;
      const long left = pending(url(), engine);
      // Landed: the run had written some of what was left and not all of it.
      if (left > 0 && left < before) ++landed;
      if (left == before) {
        early = delay;
        late = std::max(late, 2 * early + 1);
      } else if (left == 0) {
        late = delay;
        early = std::min(early, late / 2);
      }
      expectInvariants(url(), engine, false, "after kill " + std::to_string(k + 1));
      // A run that finished before its kill leaves nothing to kill: new documents.
      before = left;
      if (left == 0) {
        ASSERT_EQ(soak(url(), seed), 0);
        before = pending(url(), engine);
      }
    }
    std::printf("[ soak     ] %s: %d kills, %d landed while writing (run writes %ld ms)\n",
                engine.c_str(), delivered, landed, runMs);
    EXPECT_GT(landed, 0) << "no kill landed while the run was writing";
    ASSERT_EQ(postToTheEnd(url(), engine), 0);
    expectInvariants(url(), engine, true, "after the run to the end");
  }
}

TEST_P(PostingKill, SeveralPostersAtOncePostEachDocumentOnceWithoutHanging) {
  const int documents = envOr("KERV_SOAK_DOCUMENTS", 12);
  for (const std::string& engine : engines()) {
    for (const int posters : {2, 4}) {
      SCOPED_TRACE(engine + " x" + std::to_string(posters));
      ASSERT_EQ(soak(url(), {"seed", engine, std::to_string(documents)}), 0);
      std::vector<PostingRun> runs;
      for (int p = 0; p < posters; ++p) runs.push_back(startPosting(url(), engine));
      for (PostingRun& run : runs) EXPECT_EQ(finish(run, 120), 0) << "a poster hung or died";
      // What a busy run left is posted by the next one.
      ASSERT_EQ(postToTheEnd(url(), engine), 0);
      expectInvariants(url(), engine, true, "after the posters");
    }
  }
}

KERV_DB_TEST_SUITE(PostingKill);

}  // namespace
}  // namespace kerv::test
