// Reading the rows of many keys in a few statements: every key asked for is held with all its
// rows in the order asked, across statements; a key not asked for is not held; the record
// buffer keeps its values; a read that fails holds nothing.
#include "core/keyed_reads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "tests/support/db_test.h"

namespace {

namespace core = kerv::core;
using zunel::FCTI;

class KeyedReadsTest : public kerv::test::DbTest {};

std::string commitment(std::size_t i) { return "C" + std::to_string(i); }

TEST_P(KeyedReadsTest, HoldsEveryKeyAskedWithItsRowsInOrderAcrossStatements) {
  createTables<zunel::FCTI_Record>();
  constexpr std::size_t kCommitments = core::kKeysPerRead + 44;
  // Items added last number first, so that the order read is the one asked for.
  for (std::int16_t item = 3; item >= 1; --item) {
    for (std::size_t i = 1; i <= kCommitments; ++i) {
      FCTI.clear();
      FCTI.CNSFCT = commitment(i);
      FCTI.N_CUOTA = item;
      FCTI.IMPUTACION = "IMP" + std::to_string(item);
      ASSERT_EQ(FCTI.add(), 0);
    }
  }
  std::vector<std::string> keys;
  for (std::size_t i = kCommitments; i >= 1; --i) keys.push_back(commitment(i) + "  ");
  keys.push_back(commitment(7));  // asked twice
  keys.push_back("SIN-ITEMS");
  FCTI.clear();
  FCTI.CNSFCT = "BUFFER";

  core::KeyedRows<zunel::FCTI_Record> items;
  const std::int64_t before = kerv::data::connection().statementsSent();
  ASSERT_TRUE(items.read(FCTI, "CNSFCT", keys, "FCTI.N_CUOTA"));
  EXPECT_EQ(kerv::data::connection().statementsSent() - before, 2);
  EXPECT_EQ(FCTI.CNSFCT.clip(), "BUFFER");

  for (std::size_t i : {std::size_t{1}, std::size_t{7}, kCommitments}) {
    ASSERT_TRUE(items.holds(commitment(i)));
    const std::vector<zunel::FCTI_Record>& rows = items.rows(commitment(i));
    ASSERT_EQ(rows.size(), 3u);
    for (std::int16_t item = 1; item <= 3; ++item) {
      EXPECT_EQ(rows[item - 1].N_CUOTA, item);
      EXPECT_EQ(rows[item - 1].IMPUTACION.clip(), "IMP" + std::to_string(item));
    }
  }
  EXPECT_TRUE(items.holds("SIN-ITEMS"));
  EXPECT_TRUE(items.rows("SIN-ITEMS").empty());
  EXPECT_FALSE(items.holds(commitment(kCommitments + 1)));

  ASSERT_TRUE(items.get(FCTI, commitment(9),
                        [](const zunel::FCTI_Record& row) { return row.N_CUOTA == 2; }));
  EXPECT_EQ(FCTI.IMPUTACION.clip(), "IMP2");
  FCTI.CNSFCT = "SIN-ITEMS";
  EXPECT_FALSE(items.get(FCTI, "SIN-ITEMS"));
  EXPECT_EQ(FCTI.IMPUTACION.clip(), "IMP2");  // left as it was, as a get that finds nothing
}

TEST_P(KeyedReadsTest, KeysAreReadAsGivenWhateverCharactersTheyHold) {
  createTables<zunel::FCTI_Record>();
  const std::vector<std::string> odd = {"A,B", "C\"D", "E\\F",  "{G}",
                                        "H I", "'J'",  "ÑANDÚ", "NULL"};
  for (const std::string& key : odd) {
    FCTI.clear();
    FCTI.CNSFCT = key;
    FCTI.N_CUOTA = 1;
    FCTI.IMPUTACION = "IMP " + key;
    ASSERT_EQ(FCTI.add(), 0) << key;
  }
  FCTI.clear();
  FCTI.CNSFCT = "A";
  FCTI.N_CUOTA = 1;
  ASSERT_EQ(FCTI.add(), 0);  // a key another key's text starts with

  core::KeyedRows<zunel::FCTI_Record> items;
  ASSERT_TRUE(items.read(FCTI, "CNSFCT", odd, "FCTI.N_CUOTA"));
  for (const std::string& key : odd) {
    ASSERT_EQ(items.rows(key).size(), 1u) << key;
    EXPECT_EQ(items.rows(key).front().IMPUTACION.clip(), "IMP " + key);
  }
  EXPECT_FALSE(items.holds("A"));
}

TEST_P(KeyedReadsTest, AReadThatFailsHoldsNothing) {
  createTables<zunel::FCT_Record>();  // no FCTI table
  core::KeyedRows<zunel::FCTI_Record> items;
  EXPECT_FALSE(items.read(FCTI, "CNSFCT", {"C1", "C2"}, "FCTI.N_CUOTA"));
  EXPECT_FALSE(items.holds("C1"));
  EXPECT_TRUE(items.rows("C1").empty());
}

// One column of the rows of many keys: every key asked for is held with its first row's text,
// across statements; a key without a row holds none; the carrier keeps its values; a read that
// fails holds nothing.
TEST_P(KeyedReadsTest, TextsHoldOneColumnOfEveryKeyAskedAcrossStatements) {
  createTables<zunel::FCTI_Record, zunel::WQBS_Record>();
  constexpr std::size_t kCommitments = core::kKeysPerRead + 10;
  std::vector<std::string> keys;
  for (std::size_t i = 1; i <= kCommitments; ++i) {
    FCTI.clear();
    FCTI.CNSFCT = commitment(i);
    FCTI.N_CUOTA = 1;
    FCTI.IMPUTACION = "IMP" + std::to_string(i);
    ASSERT_EQ(FCTI.add(), 0);
    keys.push_back(commitment(i));
  }
  keys.push_back("SIN-ITEMS");
  zunel::WQBS.clear();
  zunel::WQBS.C1 = "CARRIER";

  core::KeyedTexts imputations;
  ASSERT_TRUE(imputations.read(zunel::FCTI_Record::def(), "CNSFCT", "IMPUTACION", keys));
  EXPECT_EQ(zunel::WQBS.C1.clip(), "CARRIER");
  for (std::size_t i : {std::size_t{1}, kCommitments}) {
    ASSERT_TRUE(imputations.holds(commitment(i)));
    ASSERT_NE(imputations.first(commitment(i)), nullptr);
    EXPECT_EQ(*imputations.first(commitment(i)), "IMP" + std::to_string(i));
  }
  EXPECT_TRUE(imputations.holds("SIN-ITEMS"));
  EXPECT_EQ(imputations.first("SIN-ITEMS"), nullptr);
  EXPECT_FALSE(imputations.holds(commitment(kCommitments + 1)));

  EXPECT_FALSE(imputations.read(zunel::FCT_Record::def(), "CNSFCT", "IDTERCERO", keys))
      << "no FCT table";
  EXPECT_FALSE(imputations.holds(commitment(1)));
}

KERV_DB_TEST_SUITE(KeyedReadsTest);

}  // namespace
