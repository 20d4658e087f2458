/*
 * Checks how an accounting policy is expanded into entries for an amount, going from type rows
 * through matrix rows to entry rows. PolicyExpansion does the work on construction and holds the
 * queue of entries, which is read through it while it lives. The fixture stores policies whose
 * rows differ in company, source tag and account, so that each filter shows in the result. The
 * tests then cover the rule of one expansion at a time per thread, two threads at once, and
 * repeated expansions within a run.
 */
#include "outside/plimo/policy_expansion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/run_reads.h"
#include "tests/support/db_test.h"

namespace {

using zunel::CUED;
using zunel::CUMA;
using zunel::CUTP;

class PolicyExpansionTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::CUTP_Record, zunel::CUMA_Record, zunel::CUED_Record>();
    GLO::CIAUSR = "01";
    // Policy FP1: a type row for order lines, one for every source and one for items.
    typeRow("01", "FP1", "T1", "CIGH");
    // A blank tag makes the type row apply to every source, so its entries turn up for both CIGH
    // and FCTI.
    typeRow("01", "FP1", "T2", "");
    typeRow("01", "FP1", "T3", "FCTI");
    typeRow("02", "FP1", "T9", "");  // the same code in another company
    typeRow("01", "VACIA", "T5", "CIGH");
    matrixRow("T1", 1);
    matrixRow("T1", 2);
    matrixRow("T2", 1);
    matrixRow("T3", 1);
    matrixRow("T9", 1);
    matrixRow("T5", 1);
    entryRow("T1", 1, 1, "CON", "510505", "DB", 100, "");
    entryRow("T1", 1, 2, "CXP", "220505", "CR", 100, "TRF");
    // The lower-case kind must come out as stored, and 2.5 percent of 1000 gives 25.
    entryRow("T1", 2, 1, "con", "236540", "CR", 2.5, "IPF");
    entryRow("T2", 1, 1, "BAN", "111005", "CR", 50, "BCT");
    entryRow("T2", 1, 2, "CON", "", "DB", 10, "");  // no account: no entry
    entryRow("T3", 1, 1, "CON", "999999", "DB", 100, "");
    entryRow("T9", 1, 1, "CON", "888888", "DB", 100, "");
    // The only entry of this policy has no account, so the policy exists but expands to nothing.
    entryRow("T5", 1, 1, "CON", "", "DB", 100, "");
  }

  static void typeRow(const char* company, const char* policy, const char* key, const char* tag) {
    CUTP.clear();
    CUTP.COMPANIA = company;
    CUTP.POLCONTABLE = policy;
    CUTP.CNSCUTP = key;
    CUTP.TABLA = tag;
    ASSERT_EQ(CUTP.add(), 0);
  }
  static void matrixRow(const char* type, int number) {
    CUMA.clear();
    CUMA.CNSCUTP = type;
    CUMA.CNSCUMA = number;
    ASSERT_EQ(CUMA.add(), 0);
  }
  static void entryRow(const char* type, int matrix, int number, const char* kind,
                       const char* account, const char* nature, double percent,
                       const char* origin) {
    CUED.clear();
    CUED.CNSCUTP = type;
    CUED.CNSCUMA = matrix;
    CUED.CNSCUED = number;
    CUED.TIPO = kind;
    CUED.CUENTA = account;
    CUED.NATURALEZA = nature;
    CUED.PORCENTAJE = percent;
    CUED.ORIGEN = origin;
    ASSERT_EQ(CUED.add(), 0);
  }
};

using Entry = std::tuple<std::string, std::string, double, std::string, std::string>;

// Copies the entries into plain tuples, which stay valid after the expansion has ended and compare
// in one step, order included.
std::vector<Entry> entriesOf(const plimo::PolicyExpansion& expansion) {
  std::vector<Entry> entries;
  for (const GLO::QCUED_Record& e : expansion.entries()) {
    entries.emplace_back(e.TIPO.clip(), e.CUENTA.clip(), e.VALOR, e.NATURALEZA.clip(),
                         e.ORIGEN.clip());
  }
  return entries;
}

// T1 and T2 apply to CIGH; T3 belongs to another source and T9 to another company. Of their five
// entries the one without an account is left out, which makes four, in the order of type, matrix
// and entry number.
TEST_P(PolicyExpansionTest, GivesOneEntryPerAccountOfTheTypeRowsOfTheSource) {
  plimo::PolicyExpansion expansion("CIGH", "FP1", 1000);
  EXPECT_EQ(expansion.count(), 4);
  EXPECT_EQ(entriesOf(expansion), (std::vector<Entry>{
                                      {"CON", "510505", 1000, "DB", ""},
                                      {"CXP", "220505", 1000, "CR", "TRF"},
                                      {"con", "236540", 25, "CR", "IPF"},
                                      {"BAN", "111005", 500, "CR", "BCT"},
                                  }));
  const GLO::QCUED_Record& last = expansion.entries().row(4);
  EXPECT_EQ(last.POLCONTABLE.clip(), "FP1");
  EXPECT_EQ(last.CNSCUTP.clip(), "T2");
  EXPECT_EQ(last.PORCENTAJE, 50);
}

TEST_P(PolicyExpansionTest, EachExpansionEmptiesTheQueueFirst) {
  {
    // The inner block ends this expansion before the loop starts another, since a thread may hold
    // only one. T2 gives 50 percent of 200 and T3 all of it.
    plimo::PolicyExpansion items("fcti", "FP1", 200);  // the tag in any case
    EXPECT_EQ(entriesOf(items), (std::vector<Entry>{{"BAN", "111005", 100, "CR", "BCT"},
                                                    {"CON", "999999", 200, "DB", ""}}));
  }
  // One policy has no entry with an account and the other has no rows at all; both must leave the
  // queue empty, without the two entries expanded before.
  for (const char* policy : {"VACIA", "NINGUNA"}) {
    plimo::PolicyExpansion none("CIGH", policy, 200);
    EXPECT_EQ(none.count(), 0) << policy;
    EXPECT_EQ(none.entries().records(), 0u) << policy;
  }
}

// Calling OVERCUMA with no PolicyExpansion alive throws. While one is held the call may be
// repeated, but a second PolicyExpansion on the same thread throws and does not wait.
TEST_P(PolicyExpansionTest, ExpandingNeedsTheGuardAndOneExpansionPerThread) {
  EXPECT_THROW(plimo::OVERCUMA("CIGH", "FP1", 1), std::logic_error);
  plimo::PolicyExpansion held("CIGH", "FP1", 1);
  EXPECT_EQ(plimo::OVERCUMA("CIGH", "VACIA", 1), 0);  // again while holding it
  EXPECT_THROW(plimo::PolicyExpansion("CIGH", "FP1", 1), std::logic_error);
}

TEST_P(PolicyExpansionTest, ExpansionsOnTwoThreadsNeverMixTheirEntries) {
  std::atomic<int> mixed{0};
  // The threads use different sources and amounts, so a foreign entry shows in the row count or in
  // its value. The yield between expanding and reading gives the other thread a chance to
  // interfere.
  auto expand = [&mixed](const char* tag, double value, std::size_t expected) {
    for (int i = 0; i < 30; ++i) {
      plimo::PolicyExpansion expansion(tag, "FP1", value);
      std::this_thread::yield();
      if (expansion.entries().records() != expected) ++mixed;
      for (const GLO::QCUED_Record& e : expansion.entries()) {
        // The comparison is exact, so it relies on the expansion computing the same product and
        // division; for FCTI, 7 * 50 / 100 is 3.5.
        if (e.VALOR != value * e.PORCENTAJE / 100) ++mixed;
      }
    }
  };
  std::thread orders(expand, "CIGH", 1000.0, 4u);
  std::thread items(expand, "FCTI", 7.0, 2u);
  orders.join();
  items.join();
  EXPECT_EQ(mixed, 0);
}

// Tables named in a run may be read once and reused, so each call here changes one thing: the
// amount, the source or the company. None may get the entries of an earlier call.
TEST_P(PolicyExpansionTest, InsideARunEachExpansionGivesWhatTheTablesHoldThen) {
  const kerv::data::RunReads reads({"CUTP", "CUMA", "CUED"});
  const auto expanded = [](const char* tag, double value) {
    plimo::PolicyExpansion expansion(tag, "FP1", value);
    return entriesOf(expansion);
  };
  const std::vector<Entry> items{{"BAN", "111005", 100, "CR", "BCT"},
                                 {"CON", "999999", 200, "DB", ""}};
  EXPECT_EQ(expanded("FCTI", 200), items);
  EXPECT_EQ(expanded("FCTI", 10), (std::vector<Entry>{{"BAN", "111005", 5, "CR", "BCT"},
                                                      {"CON", "999999", 10, "DB", ""}}));
  EXPECT_EQ(expanded("CIGH", 1000).size(), 4u);  // another source, its own entries
  // Company 02 uses the same policy code but owns only T9, whose blank tag also covers FCTI.
  // Switching back must give the first entries again.
  GLO::CIAUSR = "02";
  EXPECT_EQ(expanded("FCTI", 200), (std::vector<Entry>{{"CON", "888888", 200, "DB", ""}}));
  GLO::CIAUSR = "01";
  EXPECT_EQ(expanded("FCTI", 200), items);
  // A row written meanwhile is part of the next expansion.
  entryRow("T3", 1, 2, "CON", "777777", "CR", 50, "");
  // The new row has entry number 2 under T3, so it comes last, with 50 percent of 200.
  EXPECT_EQ(expanded("FCTI", 200).back(), (Entry{"CON", "777777", 100, "CR", ""}));
}

KERV_DB_TEST_SUITE(PolicyExpansionTest);

}  // namespace
