// The commitment posting report driven as a user drives it: the output dialog, the preview,
// and what the run wrote (or did not write) on both databases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "posting/commitment_report.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

using posting::CommitmentQueue;
using posting::CommitmentRunParams;

// Runs the posting report from a queue of commitment keys and then checks the printed texts, the
// keys left in the queue and the rows in the tables. Mode "P" prints without writing, while "C"
// also writes the voucher, its lines and balances, and marks items and commitment. Commitments
// have to be stored before post is called, and post returns only after the run has ended, so the
// counts that follow see its final result. The report edits the queue in place, which is how a
// test learns which commitments went through.
class CommitmentPostingTest : public PostingTest {
 protected:
  // Runs the report over the commitments with the mode; the preview's texts. `handedBack`
  // receives the keys that came back.
  std::vector<std::string> post(const char* mode, const std::vector<std::string>& keys,
                                std::vector<std::string>* handedBack = nullptr) {
    // The mode and keys are captured by value, but handedBack points to the caller's vector.
    // readPreview waits for the run to return, so the pointer stays valid and the vector is filled
    // before post returns.
    auto run = user_.start([mode, keys, handedBack] {
      CommitmentRunParams params;
      params.TIPO_CONT = mode;
      CommitmentQueue list;
      for (const std::string& key : keys) {
        // Clears the fields of the current entry, not the queue, so entries already added stay.
        list.clear();
        list.CNSFCT = key;
        list.IDTERCERO = "P1";
        // For key F2 this gives "FV-F2", while the stored invoice is "FV-2". The log lines
        // expected below carry the stored number, so the messages do not come from this field.
        list.N_FACTURA = "FV-" + key;
        list.add();
      }
      KERV_RPTPRECONTABLEFCT(params, list);
      if (handedBack) {
        // A test may pass the same vector to several runs; without this, keys of an earlier run
        // would seem handed back again.
        handedBack->clear();
        for (const auto& e : list) handedBack->push_back(e.CNSFCT.clip());
      }
      return GLOBALRESPONSE;
    });
    return readPreview(run);
  }

  // Covers vouchers, lines, balances, item marks and commitment state. count gives -1 when its
  // query fails, so a broken query cannot pass for an empty table.
  void expectNothingWritten() {
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SAC"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS <> ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FCT WHERE EST_CONTAB <> ''"), 0);
  }
};

TEST_P(CommitmentPostingTest, PrePostingPrintsTheNettedLinesAndWritesNothing) {
  // The two own items net to 1000 + 500 = 1500 per account. The retention of 80 stays out; with it
  // the amount would print as 1,580.00.
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}, {"SERVICIOS", 80, "R"}});
  std::vector<std::string> back;
  const std::vector<std::string> texts = post("P", {"F1"}, &back);
  for (const char* shown :
       {"PreContabilización de Compromisos", "513525", "220505", "1,500.00", "Cuenta 513525"}) {
    EXPECT_TRUE(shows(texts, shown)) << shown;
  }
  expectNothingWritten();
  EXPECT_EQ(back, std::vector<std::string>{"F1"});
}

TEST_P(CommitmentPostingTest, PostingWritesTheVoucherBalancesItemsAndState) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}, {"SERVICIOS", 80, "R"}});
  std::vector<std::string> back;
  const std::vector<std::string> texts = post("C", {"F1"}, &back);
  EXPECT_TRUE(shows(texts, "Contabilización de Compromisos"));
  EXPECT_TRUE(shows(texts, "000001"));
  EXPECT_EQ(back, std::vector<std::string>{"F1"});

  // The voucher's key is the company and the commitment's own key, so it can be read without
  // knowing the number it drew.
  MCP.clear();
  MCP.COMPANIA = kCompany;
  MCP.MCPCNS = "F1";
  ASSERT_EQ(MCP.get(MCP.MCPLLAVE), 0);
  EXPECT_EQ(MCP.COMPROBANTE.clip(), "CP");
  EXPECT_EQ(MCP.DOCUMENTO.clip(), "000001");
  EXPECT_EQ(MCP.LOTE.clip(), "COMPROMISOS");
  // Two items on two accounts would be four lines; netting leaves one per account. The policy's
  // CXP entry adds none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F1' AND DOCUMENTO = '000001' AND "
                  "CNSTABLA = 'F1' AND PROGRAMA = 'Jexol:RptContableFCT'"),
            2);
  // Account 513525 requires only the subgroup, so the item's cost centre and third party are left
  // blank on the line.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE CUENTA = '513525' AND TIPO = 'DB' AND "
                  "VALOR = 1500 AND SUBGRUPO = 'S1' AND CCOSTO = '' AND IDTERCERO = ''"),
            1);
  // The line carries the tax number of the third party, not its code P1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE CUENTA = '220505' AND TIPO = 'CR' AND "
                  "VALOR = 1500 AND IDTERCERO = '800100200'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '513525' AND DEBITOS = 1500"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '220505' AND CREDITOS = 1500"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS = 'F1'"), 2);
  // The retention keeps a blank key, yet the commitment is complete below because retentions are
  // not counted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R' AND MCPCNS = ''"), 1);
  FCT.CNSFCT = "F1";
  ASSERT_EQ(FCT.get(FCT.FCTLLAVE0), 0);
  EXPECT_EQ(FCT.EST_CONTAB.clip(), "C");
  EXPECT_EQ(FCT.ANOCNT.clip(), "2031");
  EXPECT_EQ(FCT.MESCNT.clip(), "03");

  // Posted once: a second run finds nothing to post and writes nothing more.
  post("C", {"F1"}, &back);
  // The vector held F1 after the first run, so an empty one shows that the report took the
  // commitment off the queue.
  EXPECT_TRUE(back.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 2);
  // A balance posted twice would be 3000 and this count would drop to 0.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '513525' AND DEBITOS = 1500"), 1);
}

TEST_P(CommitmentPostingTest, AnUnbalancedVoucherIsNotWrittenAndItsCommitmentStaysPending) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}});
  // The policy credits 90 percent of the value: 100 in debits against 90 in credits.
  addCommitment("F2", "FV-2", {{"DESCUADRA", 100}});
  std::vector<std::string> back;
  post("C", {"F1", "F2"}, &back);
  EXPECT_EQ(back, std::vector<std::string>{"F1"});
  // F2 fails alone: no line, header or item mark of it remains, while F1 in the same run is
  // posted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F2'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'F2'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE CNSFCT = 'F2' AND MCPCNS = ''"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CBTN"), 1);  // the number F2 drew was given back
  const std::vector<std::string> lines = log_.lines();
  // Fatal, because the next check indexes the list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "ERROR COMPROBANTE DESCUADRADO, FACTURA FV-2 (F2), COMPROBANTE CP DOCUMENTO 000002: "
            "DEBITOS 100.00 CREDITOS 90.00");
}

TEST_P(CommitmentPostingTest, WithTheCommitmentTypeSettingAMissingTypeFailsOnlyItsVoucher) {
  // With this setting the voucher type comes from the commitment's type: SERV leads to CPT, and
  // OTRO has no entry. It has to be stored before the run.
  systemVariable("Fct:Cont_Tipo", "1");
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}});
  addCommitment("F3", "FV-3", {{"SERVICIOS", 300}}, "OTRO");
  std::vector<std::string> back;
  post("C", {"F1", "F3"}, &back);
  EXPECT_EQ(back, std::vector<std::string>{"F1"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'F1' AND COMPROBANTE = 'CPT'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F3'"), 0);
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 2u);
  // The first line gives the cause and the second the result, which names the voucher type held in
  // the globals.
  EXPECT_EQ(lines[0], "TIPO DE COMPROMISO OTRO, NO ENCONTRADO DE LA FACTURA FV-3, DEL TERCERO P1");
  EXPECT_EQ(lines[1], "ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE CP");
}

TEST_P(CommitmentPostingTest, InconsistenciesArePrintedAndTheCommitmentIsNotHandedBack) {
  // The policy of SINCUENTA does not exist, so item 1 finds no account; F5 has only a retention,
  // which leaves nothing to post. Both messages are printed in the preview, and neither key comes
  // back.
  addCommitment("F4", "FV-4", {{"SINCUENTA", 100}});
  addCommitment("F5", "FV-5", {{"SERVICIOS", 10, "R"}});
  std::vector<std::string> back;
  const std::vector<std::string> texts = post("P", {"F4", "F5"}, &back);
  EXPECT_TRUE(shows(texts, "Cuenta de Contabilizacion para Item 1 No Ubicada SINCUENTA"));
  EXPECT_TRUE(shows(texts, "Factura Sin Items para Contabilizar FV-5"));
  EXPECT_TRUE(back.empty());
}

TEST_P(CommitmentPostingTest, TheLibraryPathPrePostsWithoutWritingAndPostsThroughContFct) {
  // Set here because SetUp blanks it; TearDown blanks it again, so the other tests keep the
  // ordinary path.
  GLO::TP_APLICACION = "1";
  GLO::COMPROBANTE = "CP";
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}});
  std::vector<std::string> back;
  const std::vector<std::string> preview = post("P", {"F1"}, &back);
  EXPECT_TRUE(shows(preview, "513525"));
  expectNothingWritten();
  EXPECT_EQ(back, std::vector<std::string>{"F1"});

  const std::vector<std::string> posted = post("C", {"F1"}, &back);
  // Still the first number, so the pre-posting run before it used none up.
  EXPECT_TRUE(shows(posted, "000001"));
  EXPECT_TRUE(shows(posted, "800100200"));  // the dimension band
  EXPECT_EQ(back, std::vector<std::string>{"F1"});
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F1' AND DOCUMENTO = '000001'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '220505' AND CREDITOS = 1500"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS = 'F1'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCT WHERE EST_CONTAB = 'C'"), 1);
}

TEST_P(CommitmentPostingTest, AnEmptyListOnlySaysSo) {
  // Started by hand instead of through post, because a message box follows the dialog here and
  // readPreview would not answer it.
  auto run = user_.start([] {
    CommitmentRunParams params;
    params.TIPO_CONT = "C";
    CommitmentQueue list;
    KERV_RPTPRECONTABLEFCT(params, list);
    return GLOBALRESPONSE;
  });
  user_.waitWindow("Salida del Reporte");
  user_.press("?Aceptar");
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "No Existen Compromisos para contabilizar ");
  EXPECT_EQ(m.caption, "Contabilización de Compromisos");
  // The run waits on the message, so it has to be answered before waiting for the return.
  user_.answer(ui::OK);
  user_.waitReturn(run);
  EXPECT_EQ(GLO::ANOCNT.clip(), "2031");
}

// Instantiates the TEST_P cases of the fixture, which would otherwise not run.
KERV_DB_TEST_SUITE(CommitmentPostingTest);

}  // namespace
}  // namespace kerv::test::commitments
