// The note posting report driven as a user drives it, and what the run wrote on both
// databases: each note's voucher whole or nothing of it.
#include "posting/note_posting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

using posting::NoteQueue;
using posting::NoteRunParams;

// Each test starts from the same two pending notes and posts them through `post`. `TEST_P` repeats
// every case for each database, so expectations must hold on both.
class NotePostingTest : public PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    GLO::COMPROBANTE = "ND";
    // N1 has three lines: 200 and 50, which add up to 250, and one of zero value. The zero line
    // adds nothing to the voucher but must still be marked as posted.
    addNote("N1", "101", {{"NOTACR", 200}, {"NOTACR", 50}, {"NOTACR", 0, 0}});
    addNote("N2", "102", {{"NOTACR", 70}});
  }

  // Runs the report in the user's session and returns the texts of its preview. `handedBack`
  // receives the keys still in the list after the run, which is how a test learns which notes went
  // through.
  std::vector<std::string> post(const char* mode, const std::vector<std::string>& keys,
                                std::vector<std::string>* handedBack = nullptr) {
    auto run = user_.start([mode, keys, handedBack] {
      NoteRunParams params;
      params.TIPO_CNT = mode;
      NoteQueue list;
      for (const std::string& key : keys) {
        list.clear();
        list.NDCCNS = key;
        // Only N1 and N2 are known here: any other key would be listed under number 102.
        list.N_NOTA = key == "N1" ? "101" : "102";
        list.IDTERCERO = "P1";
        list.add();
      }
      KERV_RPTPRECONTABLENDC(params, list);
      if (handedBack) {
        // Cleared first so a vector reused for a second run holds only that run's keys.
        handedBack->clear();
        for (const auto& e : list) handedBack->push_back(e.NDCCNS.clip());
      }
      return GLOBALRESPONSE;
    });
    return readPreview(run);
  }

  // The voucher takes the note's own key, so one key checks the header, its lines, the marks on
  // the note's lines and the note's state. Balances are not looked at; tests that need them query
  // SAC themselves.
  void expectNotPosted(const char* note) {
    const std::string key = std::string("'") + note + "'";
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = " + key), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = " + key), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NDCH WHERE NDCCNS = " + key + " AND MCPCNS <> ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM NDC WHERE NDCCNS = " + key + " AND EST_CONTAB <> ''"), 0);
  }
};

TEST_P(NotePostingTest, PrePostingPrintsBothNotesAndStoresNothing) {
  std::vector<std::string> back;
  // Queued in reverse, so the order N1, N2 expected below shows that the run sorts the list
  // itself.
  const std::vector<std::string> texts = post("P", {"N2", "N1"}, &back);
  for (const char* shown :
       {"PreContabilización de Notas", "101", "102", "250.00", "70.00", "Cuenta 220505"}) {
    EXPECT_TRUE(shows(texts, shown)) << shown;
  }
  EXPECT_EQ(back, (std::vector<std::string>{"N1", "N2"}));
  expectNotPosted("N1");
  expectNotPosted("N2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CBTN"), 0);
}

TEST_P(NotePostingTest, PostingWritesEachNotesVoucherBalancesAndMarks) {
  std::vector<std::string> back;
  const std::vector<std::string> texts = post("C", {"N1", "N2"}, &back);
  EXPECT_TRUE(shows(texts, "Contabilización de Notas"));
  EXPECT_EQ(back, (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'N1' AND COMPROBANTE = 'ND' AND "
                  "DOCUMENTO = '000001' AND LOTE = 'NOTAS'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'N2' AND DOCUMENTO = '000002'"), 1);
  // 200 and 50 on the same account, invoice and dimensions net into one line each side.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'N1' AND VALOR = 250 AND "
                  "REFERENCIA2 = 'FV-1' AND CNSTABLA = 'N1' AND DOCUMENTO = '000001'"),
            2);
  // 250 from N1 plus 70 from N2 gives 320, debited here and credited to the bank account.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '220505' AND DEBITOS = 320"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '111005' AND CREDITOS = 320"), 1);
  // Every line of the note takes the voucher key, the one of item 0 too.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NDCH WHERE NDCCNS = 'N1' AND MCPCNS = 'N1'"), 3);
  // The note is read again from the database by its key, so the marks checked are the stored ones.
  NDC.NDCCNS = "N1";
  ASSERT_EQ(NDC.get(NDC.NDCLLAVE0), 0);
  EXPECT_EQ(NDC.EST_CONTAB.clip(), "C");
  EXPECT_EQ(NDC.ANOCNT.clip(), "2031");
  EXPECT_EQ(NDC.MESCNT.clip(), "03");

  // Posted once: the lines are no longer pending, so a second run posts nothing.
  post("C", {"N1"}, &back);
  // Two lines for each of the two notes. Had N1 posted again there would be six, and the 320 below
  // would have grown to 570.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '220505' AND DEBITOS = 320"), 1);
}

TEST_P(NotePostingTest, ANoteWhoseNumberFailsWritesNothingAndStaysPending) {
  GLO::ANOCNT = "";  // no numbering period: the voucher type gives no number
  std::vector<std::string> back;
  post("C", {"N1"}, &back);
  EXPECT_TRUE(back.empty());
  expectNotPosted("N1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC"), 0);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"CONSECUTIVO PARA COMPROBANTE NO GENERADO"});
}

TEST_P(NotePostingTest, ANoteWithALineWithoutPolicyIsDroppedWholeAndTheNextOnePosts) {
  // Gives N1 a fourth line whose imputation has no policy. Its other lines could post, yet the
  // whole note must be held back.
  NDCH.clear();
  NDCH.NDCCNS = "N1";
  NDCH.N_FACTURA = "FV-1";
  NDCH.VALOR = 10;
  NDCH.IMPUTACION = "NINGUNA";
  NDCH.N_CUOTA = 4;
  ASSERT_EQ(NDCH.add(), 0);
  std::vector<std::string> back;
  post("C", {"N1", "N2"}, &back);
  EXPECT_EQ(back, std::vector<std::string>{"N2"});
  expectNotPosted("N1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'N2'"), 2);
  EXPECT_EQ(log_.lines(),
            std::vector<std::string>{
                "POLITICAS DE CONTABILIZACION PARA IMPUTACION NINGUNA DE NOTA 101 DEL TERCERO P1 "
                "NO DEFINIDA"});
}

TEST_P(NotePostingTest, OneNumberPerRunGivesEveryNoteItsOwnVoucherWithTheSharedNumber) {
  VCF.CLASE = "P";
  // The row is read before it is changed so that `put` rewrites it with its other fields intact.
  ASSERT_EQ(VCF.get(VCF.VCFLLAVE), 0);
  VCF.NUM_X_CBTE = "0";
  ASSERT_EQ(VCF.put(), 0);
  std::vector<std::string> back;
  post("C", {"N1", "N2"}, &back);
  EXPECT_EQ(back, (std::vector<std::string>{"N1", "N2"}));
  // Both vouchers carry the same document number, so only MCPCNS tells them apart.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE DOCUMENTO = '000001'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'N2' AND DOCUMENTO = '000001'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CBTN"), 1);
}

TEST_P(NotePostingTest, ANoteAnnulledAfterItWasListedIsLeftAloneAndLogged) {
  // Annulled before the run, but `post` lists the note without looking at its state, as a list
  // filled earlier would.
  ASSERT_EQ(WDUM.sql("UPDATE NDC SET ESTADO = 'A' WHERE NDCCNS = 'N2'"), 0);
  std::vector<std::string> back;
  post("C", {"N1", "N2"}, &back);
  EXPECT_EQ(back, std::vector<std::string>{"N1"});
  expectNotPosted("N2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CREDITOS = 70 OR DEBITOS = 70"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'N1'"), 1);
  const std::vector<std::string> lines = log_.lines();
  // Stops the test here if nothing was logged, since the next line reads the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ERROR AL ACTUALIZAR NOTA 102 DEL TERCERO P1");
}

KERV_DB_TEST_SUITE(NotePostingTest);

}  // namespace
}  // namespace kerv::test::commitments
