// The fair baselines of the posting benchmarks write what the engines write: on the same
// documents, the engine's run and the baseline's leave the same rows in every table either
// writes (bench/database_digest.h says what is compared), on both databases.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "bench/commitment_case.h"
#include "bench/database_digest.h"
#include "bench/instalment_case.h"
#include "bench/note_case.h"
#include "bench/order_case.h"
#include "bench/posting_case.h"
#include "platform/data/ddl.h"
#include "platform/data/errors.h"
#include "tests/support/db_test.h"

namespace {

using kerv::bench::PostingCase;

// More than a page of the paged runs would take long on PostgreSQL; a few documents show
// every row a document writes, the balance rows shared between documents included.
constexpr long kDocuments = 12;

// The rows of one sorted digest that the other lacks, repeated rows counted.
std::vector<std::string> onlyIn(const std::vector<std::string>& rows,
                                const std::vector<std::string>& others) {
  std::vector<std::string> missing;
  std::set_difference(rows.begin(), rows.end(), others.begin(), others.end(),
                      std::back_inserter(missing));
  return missing;
}

// The rows the case's engine leaves against those its baseline leaves on the same documents,
// each run on the documents freshly loaded; the case's tables are dropped afterwards.
void expectSameRows(PostingCase& posting) {
  SCOPED_TRACE(posting.document());
  ASSERT_EQ(kerv::data::createSchema(posting.tables()), 0) << kerv::data::lastError().driverMessage;
  posting.load(kDocuments);
  ASSERT_EQ(posting.post(), kDocuments);
  const auto engine = kerv::bench::databaseDigest(posting.tables(), posting.written());
  for (const kerv::data::TableDef* def : posting.tables()) {
    ASSERT_TRUE(kerv::data::connection().exec("DELETE FROM " + def->name)) << def->name;
  }
  posting.load(kDocuments);
  posting.baseline(kDocuments);
  const auto baseline = kerv::bench::databaseDigest(posting.tables(), posting.written());
  ASSERT_EQ(engine.size(), posting.written().size());
  EXPECT_FALSE(engine.at("MCH").empty());
  for (const auto& [table, rows] : engine) {
    EXPECT_EQ(onlyIn(rows, baseline.at(table)), std::vector<std::string>{}) << "engine, " << table;
    EXPECT_EQ(onlyIn(baseline.at(table), rows), std::vector<std::string>{})
        << "baseline, " << table;
  }
  for (const kerv::data::TableDef* def : posting.tables()) {
    ASSERT_TRUE(kerv::data::connection().exec("DROP TABLE " + def->name)) << def->name;
  }
}

class FairBaselineTest : public kerv::test::DbTest {};

TEST_P(FairBaselineTest, EngineAndBaselineLeaveTheSameRows) {
  kerv::bench::orders::OrderCase orders;
  kerv::bench::commitments::CommitmentCase commitments;
  kerv::bench::notes::NoteCase notes;
  kerv::bench::instalments::InstalmentCase instalments;
  for (PostingCase* posting :
       std::initializer_list<PostingCase*>{&orders, &commitments, &notes, &instalments}) {
    expectSameRows(*posting);
  }
}

KERV_DB_TEST_SUITE(FairBaselineTest);

}  // namespace
