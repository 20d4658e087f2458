// Commitment and note runs longer than the documents they keep in memory at once: a cancel
// while a later page is read keeps the vouchers of the pages written and writes nothing of
// that page; a second run posts the rest, each document once, numbered in the keys' order.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "posting/commitment_posting.h"
#include "posting/note_posting.h"
#include "tests/posting/cancel_at_row.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

using PostingPages = PostingTest;

constexpr int kDocuments = 600;  // more than two pages
constexpr int kWritten = 512;    // the two pages before the cancel

std::string keyOf(char prefix, int i) { return fmt::format("{}{:03}", prefix, i); }

// The vouchers follow the keys: no voucher of a lower key has a higher number.
long numbersAgainstKeys() {
  return count(
      "SELECT COUNT(*) FROM MCP A, MCP B WHERE A.MCPCNS < B.MCPCNS AND "
      "CAST(A.DOCUMENTO AS INTEGER) > CAST(B.DOCUMENTO AS INTEGER)");
}

TEST_P(PostingPages, CommitmentsPostPageByPageInTheOrderOfTheirKeys) {
  std::vector<std::string> keys;
  for (int i = kDocuments; i >= 1; --i) {  // the run sorts them
    keys.push_back(keyOf('K', i));
    addCommitment(keys.back(), "FV-" + keys.back(), {{"SERVICIOS", 100.0 + i}});
  }
  CancelAtRow cancel(530);
  posting::CommitmentRun cancelled(posting::CommitmentRunSettings{}, cancel);
  const posting::PostingOutcome first = posting::RunCommitmentPages(cancelled, keys);
  EXPECT_TRUE(first.cancelled);
  EXPECT_EQ(first.vouchersCommitted, kWritten);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kWritten);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT NROASIENTO) FROM MCH"), count("SELECT COUNT(*) FROM MCH"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS > 'K512'"), 0);
  EXPECT_FALSE(cancelled.rejected("K512"));
  EXPECT_TRUE(cancelled.rejected("K513"));  // not handled: not handed back
  EXPECT_TRUE(cancelled.rejected("K600"));

  posting::CommitmentRun rest(posting::CommitmentRunSettings{});
  const posting::PostingOutcome second = posting::RunCommitmentPages(rest, keys);
  EXPECT_EQ(second.vouchersCommitted, kDocuments - kWritten);
  EXPECT_EQ(rest.rejectedCount(), kWritten);  // nothing left to post in the first pages
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kDocuments);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS <> CNSFCT"), 0);
  EXPECT_EQ(numbersAgainstKeys(), 0);
}

// The items of commitment i (i and 1,000 + i, and a retention the run leaves), added over all
// commitments item by item, the last first: each voucher holds only its own items.
TEST_P(PostingPages, CommitmentsWhoseItemsInterleavePostEachItsOwnItemsOverPages) {
  std::vector<std::string> keys;
  for (int i = 1; i <= kDocuments; ++i) {
    keys.push_back(keyOf('K', i));
    addCommitment(keys.back(), "FV-" + keys.back(), {});
  }
  for (std::int16_t item = 3; item >= 1; --item) {
    for (int i = 1; i <= kDocuments; ++i) {
      FCTI.clear();
      FCTI.CNSFCT = keyOf('K', i);
      FCTI.N_CUOTA = item;
      FCTI.IMPUTACION = "SERVICIOS";
      FCTI.VR_TOTAL = item == 1 ? i : item == 2 ? 1000 + i : 5;
      FCTI.N_NOTA = item == 3 ? "R" : "";
      FCTI.CCOSTO = "ADM";
      FCTI.SUBGRUPO = item == 1 ? "S1" : "S2";
      ASSERT_EQ(FCTI.add(), 0);
    }
  }
  posting::CommitmentRun run(posting::CommitmentRunSettings{});
  EXPECT_EQ(posting::RunCommitmentPages(run, keys).vouchersCommitted, kDocuments);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = '' AND MCPCNS <> CNSFCT"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R' AND MCPCNS <> ''"), 0);
  for (int i : {1, 256, 257, 600}) {
    SCOPED_TRACE(i);
    const std::string voucher = "MCPCNS = '" + keyOf('K', i) + "'";
    EXPECT_EQ(count("SELECT SUM(VALOR) FROM MCH WHERE " + voucher + " AND TIPO = 'DB'"),
              1000 + 2 * i);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE " + voucher + " AND CUENTA = '513525'"), 2);
    EXPECT_EQ(count("SELECT SUM(VALOR) FROM MCH WHERE " + voucher +
                    " AND CUENTA = '513525' AND N_CUOTA = 1"),
              i);
  }
}

TEST_P(PostingPages, NotesPostPageByPageInTheOrderOfTheirKeys) {
  GLO::COMPROBANTE = "ND";
  auto everyNote = [] {
    posting::NoteQueue notes;
    for (int i = kDocuments; i >= 1; --i) {
      notes.clear();
      notes.NDCCNS = keyOf('N', i);
      notes.N_NOTA = std::to_string(i);
      notes.IDTERCERO = "P1";
      notes.add();
    }
    return notes;
  };
  for (int i = 1; i <= kDocuments; ++i) {
    addNote(keyOf('N', i), std::to_string(i), {{"NOTACR", 10.0 + i}});
  }
  posting::NoteQueue notes = everyNote();
  CancelAtRow cancel(530);
  const posting::PostingOutcome first = posting::RunNotePosting("C", notes, cancel);
  EXPECT_TRUE(first.cancelled);
  EXPECT_EQ(first.vouchersCommitted, kWritten);
  ASSERT_EQ(notes.records(), static_cast<std::size_t>(kWritten));
  // Handed back in key order, though given the other way round.
  for (int i : {1, 256, 257, kWritten}) EXPECT_EQ(notes.row(i).NDCCNS.clip(), keyOf('N', i));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS > 'N512'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NDC WHERE EST_CONTAB <> ''"), kWritten);

  notes = everyNote();
  const posting::PostingOutcome second =
      posting::RunNotePosting("C", notes, posting::PostingListener::quiet());
  EXPECT_EQ(second.vouchersCommitted, kDocuments - kWritten);
  ASSERT_GE(notes.records(), static_cast<std::size_t>(kDocuments - kWritten));
  EXPECT_EQ(notes.row(notes.records()).NDCCNS.clip(), keyOf('N', kDocuments));
  EXPECT_EQ(notes.row(notes.records() - (kDocuments - kWritten) + 1).NDCCNS.clip(),
            keyOf('N', kWritten + 1));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kDocuments);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NDCH WHERE MCPCNS <> NDCCNS"), 0);
  EXPECT_EQ(numbersAgainstKeys(), 0);
}

KERV_DB_TEST_SUITE(PostingPages);

}  // namespace
}  // namespace kerv::test::commitments
