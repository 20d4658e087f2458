// Keys from the clock: unique across threads within one tick, cut keeping their tail, and a
// duplicate in the database answered with a new key inside the writer's unit.
#include "core/clock_key.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;
namespace data = kerv::data;
using zunel::DFR;

const kerv::Date kDay = kerv::makeDate(5, 7, 2024);

// The parts are joined without separators or padding: 01S1, 20240507, 4500001 and 7 give
// 01S12024050745000017, while a clock of 12 and a counter of 3 add just 123 after the day.
TEST(ClockKey, JoinsPrefixDayClockAndCounterAndKeepsTheTailWhenCut) {
  EXPECT_EQ(core::ClockKey("01S1", kDay, 4500001, 7), "01S12024050745000017");
  EXPECT_EQ(core::ClockKey("", kDay, 12, 3), "20240507123");
  // 30 letters, 8 digits of day, 7 of clock and 6 of counter make 51 characters. The cut falls on
  // the prefix, so the 21 digits that tell keys apart survive whole.
  const std::string cut = core::ClockKey(std::string(30, 'C'), kDay, 8640000, 123456);
  EXPECT_EQ(cut.size(), core::kClockKeyWidth);
  EXPECT_TRUE(cut.ends_with("202405078640000123456")) << cut;
  EXPECT_EQ(core::FitKeyTail("ABCDEF", 4), "CDEF");
  EXPECT_EQ(core::FitKeyTail("AB", 4), "AB");

  // The blank after 01 is dropped; otherwise the prefix would be "01 S1", with a gap inside the
  // key.
  GLO::CIAUSR = "01 ";
  GLO::IDSEDE = "S1";
  EXPECT_EQ(core::CompanySitePrefix(), "01S1");
}

TEST(ClockKey, KeysOfManyThreadsInOneTickAreDistinct) {
  std::mutex guard;
  std::set<std::string> keys;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        // The same clock tick for every key: only the process counter tells them apart.
        std::string key = core::ClockKey("01S1", kDay, 4500001, core::NextKeyCounter());
        // The key is already made when the lock is taken, so the threads do compete in
        // NextKeyCounter; the lock only guards the set.
        std::lock_guard lock(guard);
        keys.insert(std::move(key));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  // 8 threads make 500 keys each; the set would swallow a repeated key and end with fewer than
  // 4000.
  EXPECT_EQ(keys.size(), 4000u);
}

class ClockKeyRetry : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record>();
    DFR.clear();
    DFR.CNSDFR = "K1";
    ASSERT_EQ(DFR.add(), 0);
  }
  // A key maker that hands out the given keys in turn.
  static std::function<std::string()> keys(std::vector<std::string> list) {
    return [list = std::move(list), next = std::size_t{0}]() mutable { return list[next++]; };
  }
  static int addCharge(const std::string& key) {
    DFR.clear();
    DFR.CNSDFR = key;
    DFR.N_FACTURA = "F-1";
    return DFR.add();
  }
};

TEST_P(ClockKeyRetry, ATakenKeyIsReplacedInsideTheUnitAndTheUnitCommits) {
  std::uint8_t error = 0;
  core::UnitOfWork unit(error);
  ASSERT_TRUE(unit.start({"DFR"}));
  std::string used;
  EXPECT_EQ(core::RetryOnDuplicateKey(keys({"K1", "K2"}), addCharge, &used), 0);
  EXPECT_EQ(used, "K2");
  ASSERT_TRUE(unit.finish());

  ASSERT_EQ(DFR.sql("SELECT * FROM DFR ORDER BY CNSDFR"), 0);
  std::vector<std::string> stored;
  while (DFR.next() == 0) stored.push_back(DFR.CNSDFR.clip() + ":" + DFR.N_FACTURA.clip());
  // K1 keeps its blank invoice: the refused add changed nothing, and the unit could still commit
  // K2.
  EXPECT_EQ(stored, (std::vector<std::string>{"K1:", "K2:F-1"}));
}

TEST_P(ClockKeyRetry, GivesUpWithTheDuplicateAfterItsTriesAndStopsAtOtherErrors) {
  int calls = 0;
  const auto taken = [&](const std::string& key) {
    ++calls;
    return addCharge(key);
  };
  EXPECT_EQ(core::RetryOnDuplicateKey([] { return std::string("K1"); }, taken),
            data::kDuplicateKey);
  EXPECT_EQ(calls, core::kClockKeyTries);

  calls = 0;
  const auto refused = [&](const std::string&) {
    ++calls;
    return data::kDriverError;
  };
  // Only a duplicate earns another try; a driver error comes back after one call and K4 is not
  // tried.
  EXPECT_EQ(core::RetryOnDuplicateKey(keys({"K3", "K4"}), refused), data::kDriverError);
  EXPECT_EQ(calls, 1);
}

KERV_DB_TEST_SUITE(ClockKeyRetry);

}  // namespace
