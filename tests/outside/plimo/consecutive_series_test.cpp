/*
 * Checks that OGENGCSS hands out consecutive numbers per series, inside a transaction or on its
 * own. The fixture stores two series, and a helper wraps one numbering in a transaction and
 * commits it. The tests cover separate counting per series, refusals, a rollback and two threads
 * numbering at once.
 */
#include "outside/plimo/consecutive_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace {

using plimo::OGENGCSS;

class ConsecutiveSeriesTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::GCSP_Record, zunel::GCSS_Record>();
    series("PCIG", 0);
    series("PCIGX", 41);  // a series that gave numbers before GCSS kept them
  }
  static void series(const char* prefix, int last) {
    zunel::GCSP.clear();
    zunel::GCSP.PREFIJO = prefix;
    zunel::GCSP.CONSECUTIVO = last;
    ASSERT_EQ(zunel::GCSP.add(), 0);
  }
  static std::string numberInTransaction(const char* prefix, const char* option = "1") {
    // The loop repeats until logout answers 0, so a thread that cannot open its transaction yet
    // keeps trying and does not number outside one.
    while (kerv::data::logout(1, {"GCSP", "GCSS"}) != 0) {
    }
    std::string number = OGENGCSS(prefix, option, "");
    kerv::data::commit();
    return number;
  }
};

TEST_P(ConsecutiveSeriesTest, NumbersRunPerSeriesAndAnUnknownSeriesOrOptionGivesNone) {
  struct Case {
    const char* prefix;
    const char* option;
    const char* number;
  };
  // The cases run in order and build on each other: trailing blanks still mean PCIG, which
  // therefore gives 3. An unknown or blank series and option 0 give an empty text and use up no
  // number, which is why the next PCIG number below is 4.
  for (const Case& c : {Case{"PCIG", "1", "1"}, Case{"PCIG", "1", "2"}, Case{"PCIGX", "1", "42"},
                        Case{"PCIG  ", "1", "3"}, Case{"CCIG", "1", ""}, Case{"", "1", ""},
                        Case{"PCIG", "0", ""}}) {
    EXPECT_EQ(numberInTransaction(c.prefix, c.option), c.number) << c.prefix << " " << c.option;
  }
  EXPECT_EQ(OGENGCSS("PCIG", "1", ""), "4");  // outside a transaction: its own
  zunel::GCSP.PREFIJO = "PCIG";
  ASSERT_EQ(zunel::GCSP.get(zunel::GCSP.GCSPLLAVE), 0);
  EXPECT_EQ(zunel::GCSP.CONSECUTIVO, 4);
}

TEST_P(ConsecutiveSeriesTest, ARolledBackNumberIsGivenBack) {
  EXPECT_EQ(numberInTransaction("PCIG"), "1");
  // Number 2 is taken and rolled back, so the next committed numbering must give 2 again and leave
  // no gap.
  ASSERT_EQ(kerv::data::logout(1, {"GCSP", "GCSS"}), 0);
  EXPECT_EQ(OGENGCSS("PCIG", "1", ""), "2");
  kerv::data::rollback();
  EXPECT_EQ(numberInTransaction("PCIG"), "2");
}

TEST_P(ConsecutiveSeriesTest, TwoThreadsNumberingAtOnceNeverShareANumber) {
  constexpr int kEach = 40;
  std::vector<std::string> first, second;
  auto number = [](std::vector<std::string>& taken) {
    for (int i = 0; i < kEach; ++i) taken.push_back(numberInTransaction("PCIG"));
  };
  std::thread a(number, std::ref(first));
  std::thread b(number, std::ref(second));
  a.join();
  b.join();
  std::vector<int> all;
  // An empty answer counts as 0. After sorting, the list must be exactly 1 to 80, so a refusal, a
  // repeated number or a gap makes it differ.
  for (const auto* taken : {&first, &second})
    for (const std::string& n : *taken) all.push_back(n.empty() ? 0 : std::stoi(n));
  std::sort(all.begin(), all.end());
  std::vector<int> expected(2 * kEach);
  for (int n = 1; n <= 2 * kEach; ++n) expected[n - 1] = n;
  EXPECT_EQ(all, expected);
}

KERV_DB_TEST_SUITE(ConsecutiveSeriesTest);

}  // namespace
