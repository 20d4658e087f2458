/*
 * Exercises an in-memory list of rows that carries its own row buffer: fields are set on the queue
 * itself, an add stores them as a row, and a successful get brings a row back into them. Positions
 * count from 1, and pointer() tells the row last reached, which put and del then act on. Most
 * tests fill a queue through addOrder and compare the order of its rows through keys. The later
 * ones use rows so wide that a block holds two, and check that rows already held keep their
 * address while the list grows.
 */
#include "platform/queue/queue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/types/text.h"

namespace kerv {
namespace {

struct Order {
  CText<21> CNSCIG;
  Text<10> TERCERO;
  double VALOR;
  int N_CBTE;
};

using Orders = Queue<Order>;

// Adds at the end. The buffer keeps these values afterwards, so a test that changes one field and
// adds again stores the others as they were here.
void addOrder(Orders& q, const char* key, const char* party, double value, int number) {
  q.CNSCIG = key;
  q.TERCERO = party;
  q.VALOR = value;
  q.N_CBTE = number;
  q.add();
}

// Walks the rows by iteration on a const queue, so checking the order disturbs neither the buffer
// nor the pointer that later steps rely on.
template <class Rows>
std::vector<std::string> keys(const Rows& q) {
  std::vector<std::string> out;
  for (const auto& o : q) out.push_back(o.CNSCIG.str());
  return out;
}

TEST(Queues, StartEmptyWithAClearBuffer) {
  Orders q;
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(q.pointer(), 0u);
  EXPECT_TRUE(q.TERCERO.blank());
  EXPECT_EQ(q.VALOR, 0);
  EXPECT_EQ(q.get(1), kEntryNotFound);
}

TEST(Queues, AddAndGetByPosition) {
  Orders q;
  addOrder(q, "A", "T1", 10, 1);
  addOrder(q, "B", "T2", 20, 2);
  q.CNSCIG = "X";
  // Position 1 puts the row before A. Just the key was changed, so X also carries B's party, value
  // and number.
  q.add(1);
  EXPECT_EQ(q.pointer(), 1u);
  EXPECT_EQ(keys(q), (std::vector<std::string>{"X", "A", "B"}));
  ASSERT_EQ(q.get(3), 0);
  EXPECT_EQ(q.CNSCIG, "B");
  EXPECT_EQ(q.VALOR, 20);
  EXPECT_EQ(q.pointer(), 3u);
  EXPECT_EQ(q.get(4), kEntryNotFound);
  // Positions below 1 and past the last row are both refused, and the buffer still holds B from
  // the last get that succeeded.
  EXPECT_EQ(q.get(0), kEntryNotFound);
  EXPECT_EQ(q.CNSCIG, "B");
  // A position past the end means the end: with three rows held, 99 becomes 4.
  q.add(99);
  EXPECT_EQ(q.pointer(), 4u);
}

TEST(Queues, GetByFieldsComparesTextsIgnoringTrailingBlanks) {
  Orders q;
  addOrder(q, "A", "T1", 10, 1);
  addOrder(q, "B", "T2", 20, 2);
  addOrder(q, "C", "T2", 30, 3);
  q.clear();
  q.TERCERO = "T2   ";
  ASSERT_EQ(q.getBy(&Order::TERCERO), 0);
  EXPECT_EQ(q.CNSCIG, "B");
  EXPECT_EQ(q.pointer(), 2u);
  q.TERCERO = "T2";
  q.N_CBTE = 3;
  // Both fields must match. Row 2 also has party T2 but number 2, so the search goes on to row 3.
  ASSERT_EQ(q.getBy(&Order::TERCERO, &Order::N_CBTE), 0);
  EXPECT_EQ(q.CNSCIG, "C");
  q.TERCERO = "t2";
  EXPECT_EQ(q.getBy(&Order::TERCERO), kEntryNotFound);
}

TEST(Queues, PutAndDeleteActOnTheLastRowReached) {
  Orders q;
  addOrder(q, "A", "T1", 10, 1);
  addOrder(q, "B", "T2", 20, 2);
  addOrder(q, "C", "T3", 30, 3);
  ASSERT_EQ(q.get(2), 0);
  q.VALOR = 25;
  ASSERT_EQ(q.put(), 0);
  EXPECT_EQ(q.row(2).VALOR, 25);
  ASSERT_EQ(q.del(), 0);
  EXPECT_EQ(keys(q), (std::vector<std::string>{"A", "C"}));
  // Deleting while walking backwards, as the procedures do.
  for (std::size_t i = q.records(); i >= 1; --i) {
    // Going down, a delete shifts only rows already visited. Here row 2 (C, 30) goes and row 1 (A,
    // 10) stays; going up, the row after a deleted one would be skipped.
    q.get(i);
    if (q.VALOR > 20) q.del();
  }
  EXPECT_EQ(keys(q), (std::vector<std::string>{"A"}));
  q.free();
  EXPECT_EQ(q.records(), 0u);
  EXPECT_EQ(q.put(), kEntryNotFound);
  EXPECT_EQ(q.del(), kEntryNotFound);
  // free drops the rows but not the buffer, which still holds A from the loop's last get.
  EXPECT_EQ(q.CNSCIG, "A");
}

TEST(Queues, SortIsStableOverSeveralFieldsWithDirections) {
  Orders q;
  addOrder(q, "1", "T2", 10, 7);
  addOrder(q, "2", "T1", 10, 5);
  addOrder(q, "3", "T2", 30, 7);
  addOrder(q, "4", "T1", 20, 5);
  addOrder(q, "5", "T2 ", 10, 7);
  // T1 comes first with 20 before 10, then T2 with 30 and the two rows of 10. "T2 " equals "T2",
  // so rows 1 and 5 tie and keep the order they were added in.
  q.sort(&Order::TERCERO, desc(&Order::VALOR));
  EXPECT_EQ(keys(q), (std::vector<std::string>{"4", "2", "3", "1", "5"}));
  q.sort(desc(&Order::N_CBTE), asc(&Order::CNSCIG));
  EXPECT_EQ(keys(q), (std::vector<std::string>{"1", "3", "5", "2", "4"}));
}

TEST(Queues, SortedAddGoesAfterEqualRowsAndSortedGetFindsThem) {
  Orders q;
  const auto byParty = [](Orders& queue, const char* key, const char* party) {
    queue.CNSCIG = key;
    queue.TERCERO = party;
    queue.addSorted(&Order::TERCERO);
  };
  byParty(q, "1", "T3");
  byParty(q, "2", "T1");
  byParty(q, "3", "T3");
  byParty(q, "4", "T2");
  byParty(q, "5", "T1");
  // The list grows as 1; 2 1; 2 1 3; 2 4 1 3; 2 5 4 1 3. Row 5 lands after its equal, row 2, hence
  // pointer 2.
  EXPECT_EQ(keys(q), (std::vector<std::string>{"2", "5", "4", "1", "3"}));
  EXPECT_EQ(q.pointer(), 2u);
  q.clear();
  q.TERCERO = "T3";
  // Of the two T3 rows, at 4 and 5, the first is the one found.
  ASSERT_EQ(q.getSorted(&Order::TERCERO), 0);
  EXPECT_EQ(q.CNSCIG, "1");
  EXPECT_EQ(q.pointer(), 4u);
  q.TERCERO = "T0";
  EXPECT_EQ(q.getSorted(&Order::TERCERO), kEntryNotFound);
  // The sorted search needs the rows in the order it is told, so the same descending field is
  // given to sort and to getSorted.
  q.sort(desc(&Order::TERCERO));
  q.TERCERO = "T2";
  ASSERT_EQ(q.getSorted(desc(&Order::TERCERO)), 0);
  EXPECT_EQ(q.CNSCIG, "4");
}

TEST(Queues, KeepHoldsTheRowsGivenInTheirOrderAndDropsTheRest) {
  struct Case {
    std::vector<std::size_t> positions;
    std::vector<std::string> kept;
  };
  // The lists cover nothing kept, everything in place, swaps, and chains where each row takes
  // another's place: in the last one, all five rows form a single chain.
  const std::vector<Case> cases = {
      {{}, {}},
      {{1, 2, 3, 4, 5}, {"A", "B", "C", "D", "E"}},
      {{5, 4, 3, 2, 1}, {"E", "D", "C", "B", "A"}},
      {{2, 3, 1}, {"B", "C", "A"}},
      {{4, 1}, {"D", "A"}},
      {{3}, {"C"}},
      {{5, 1, 4, 2, 3}, {"E", "A", "D", "B", "C"}},
  };
  for (const Case& c : cases) {
    Orders q;
    for (const char* key : {"A", "B", "C", "D", "E"}) addOrder(q, key, "T", 1, 1);
    // Copied before keep, which changes the queue in place.
    Orders narrow = q;
    q.keep(c.positions);
    EXPECT_EQ(keys(q), c.kept);
    EXPECT_EQ(q.pointer(), c.kept.size());
    // The same positions in four bytes each keep the same rows.
    narrow.keep(std::vector<ListPosition>(c.positions.begin(), c.positions.end()));
    EXPECT_EQ(keys(narrow), c.kept);
    EXPECT_EQ(narrow.pointer(), c.kept.size());
  }
}

// Positions of a type too narrow for every row of the list are refused before any row moves.
TEST(Queues, KeepRefusesPositionsTooNarrowForTheList) {
  Orders q;
  for (int i = 1; i <= 256; ++i) addOrder(q, std::to_string(i).c_str(), "T", 1, i);
  // Both positions would fit in a byte, but the list has 256 rows and a byte reaches 255, so the
  // length of the list decides.
  EXPECT_THROW(q.keep(std::vector<std::uint8_t>{2, 1}), std::length_error);
  EXPECT_EQ(q.records(), 256u);
  EXPECT_EQ(q.row(1).CNSCIG, "1");
  q.free();
  for (int i = 1; i <= 255; ++i) addOrder(q, std::to_string(i).c_str(), "T", 1, i);
  // 255 rows is the longest list a byte can number.
  q.keep(std::vector<std::uint8_t>{255, 1});
  EXPECT_EQ(keys(q), (std::vector<std::string>{"255", "1"}));
}

TEST(Queues, AreCopyableValues) {
  Orders q;
  addOrder(q, "A", "T1", 10, 1);
  Orders copy = q;
  addOrder(copy, "B", "T2", 20, 2);
  EXPECT_EQ(q.records(), 1u);
  EXPECT_EQ(copy.records(), 2u);
}

// A row wide enough that a block holds two: every operation below crosses blocks.
struct WideOrder {
  CText<21> CNSCIG;
  std::array<char, 20000> memo{};
  int N_CBTE = 0;
};
using WideOrders = Queue<WideOrder>;
// Should the block size change, this stops the build rather than let the test below quietly stop
// crossing blocks.
static_assert(queue_detail::RowBlocks<WideOrder>::kRowsPerBlock == 2);

TEST(Queues, RowsHeldInSeveralBlocksKeepTheirOrderThroughEveryChange) {
  WideOrders q;
  std::vector<std::string> model;
  const auto add = [&](const std::string& key, int number, std::size_t position) {
    q.CNSCIG = key;
    q.N_CBTE = number;
    q.add(position);
    // The place is taken from pointer() after the add, so the model follows the position really
    // used when 99 stands for the end.
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(q.pointer() - 1), key);
  };
  for (int i = 1; i <= 7; ++i) add("K" + std::to_string(i), 8 - i, 99);
  add("F", 0, 1);
  add("M", 9, 4);
  add("L", 9, 99);
  EXPECT_EQ(keys(q), model);
  // The rows are now F K1 K2 M K3 K4 K5 K6 K7 L. Deleting the third, the last and the first leaves
  // K1 M K3 K4 K5 K6 K7.
  ASSERT_EQ(q.get(3), 0);
  ASSERT_EQ(q.del(), 0);
  model.erase(model.begin() + 2);
  ASSERT_EQ(q.get(q.records()), 0);
  ASSERT_EQ(q.del(), 0);
  model.pop_back();
  ASSERT_EQ(q.get(1), 0);
  ASSERT_EQ(q.del(), 0);
  model.erase(model.begin());
  EXPECT_EQ(keys(q), model);
  ASSERT_EQ(q.get(5), 0);
  EXPECT_EQ(q.CNSCIG.str(), model[4]);
  q.sort(&WideOrder::N_CBTE);
  EXPECT_EQ(keys(q), (std::vector<std::string>{"K7", "K6", "K5", "K4", "K3", "K1", "M"}));
  q.CNSCIG = "S";
  q.N_CBTE = 5;
  q.addSorted(&WideOrder::N_CBTE);
  // S has number 5, like K3 in fifth place, and goes right after it.
  EXPECT_EQ(q.pointer(), 6u);
  q.N_CBTE = 4;
  ASSERT_EQ(q.getSorted(&WideOrder::N_CBTE), 0);
  EXPECT_EQ(q.CNSCIG, "K4");
  WideOrders copy = q;
  copy.CNSCIG = "C";
  copy.add();
  // The eight rows are K7 K6 K5 K4 K3 S K1 M, so 8, 1 and 5 pick M, K7 and K3. The copy taken
  // before must not notice.
  q.keep({8, 1, 5});
  EXPECT_EQ(keys(q), (std::vector<std::string>{"M", "K7", "K3"}));
  EXPECT_EQ(copy.records(), 9u);
  EXPECT_EQ(copy.row(9).CNSCIG, "C");
  EXPECT_EQ(copy.row(6).CNSCIG, "S");
  EXPECT_THROW((void)q.row(4), std::out_of_range);
}

// A growing list never moves the rows it holds to a larger buffer (a copy of the whole list
// beside it while it grows).
TEST(Queues, AddingRowsLeavesTheRowsHeldWhereTheyAre) {
  Orders q;
  addOrder(q, "A", "T1", 10, 1);
  const Order* first = &q.row(1);
  for (int i = 0; i < 5000; ++i) addOrder(q, "B", "T2", 20, 2);
  EXPECT_EQ(&q.row(1), first);
  EXPECT_EQ(q.row(5001).CNSCIG, "B");
}

}  // namespace
}  // namespace kerv
