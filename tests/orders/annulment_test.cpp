// The annulment engines of notes and orders: one unit per document, the reversing voucher
// mirroring the posting line for line, balances, bank balances and paid amounts back where
// they started, and every refusal said and nothing written.
#include "orders/annulment.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "platform/data/ddl.h"
#include "platform/ui/message.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/orders/annulment_books.h"

namespace {

namespace ui = kerv::ui;
using namespace kerv::test::annulment;
using kerv::orders::AnnulmentOutcome;
using kerv::orders::AnnulmentResult;
using kerv::test::orders::march;

// Posts sample notes and orders, annuls them, and compares the tables before and after through SQL
// counts and sums. SetUp builds the schema and books; a test then adds and posts its documents,
// sets the period and voucher type in the GLO globals with annulIn, and runs an engine through
// annulNote or annulOrder. Neither takes the period as an argument, so annulIn has to come first.
// The engine runs on a thread of the scripted user, and its outcome is read after that thread has
// returned. Refusals and failures are checked in the log, or in the message the engine shows.
class AnnulmentTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the schema and books would be built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(annulmentTables()), 0);
    addBooks();
  }
  // The annulment period and voucher type, as the parameter window leaves them.
  static void annulIn(const char* month, const char* voucherType = "AN") {
    GLO::ANO = "2031";
    GLO::MES = month;
    GLO::COMPROBANTE = voucherType;
    // The month serves twice, as text in GLO::MES and as a number in this date: "04" gives 20
    // April 2031. It must therefore parse as a month number.
    GLO::F_I = kerv::makeDate(std::stoi(month), 20, 2031);
  }
  // The engine on a thread of its own, so that its messages can be answered.
  AnnulmentOutcome annulNote(const std::string& key) {
    AnnulmentOutcome outcome;
    // The lambda writes outcome through a reference into this frame, so the wait has to come
    // before the return. Nothing here answers a message; a case that expects one starts its own
    // run.
    auto run = user_.start([&] {
      kerv::orders::AnnulmentProgress quiet;
      outcome = kerv::orders::AnnulNote(key, quiet);
      return 0;
    });
    user_.waitReturn(run);
    return outcome;
  }
  AnnulmentOutcome annulOrder(const std::string& key) {
    AnnulmentOutcome outcome;
    auto run = user_.start([&] {
      kerv::orders::AnnulmentProgress quiet;
      // The date stays 20 March whatever month annulIn chose: annulling in "05" moves the period
      // in the globals, not this argument.
      outcome = kerv::orders::AnnulOrder(key, march(20), quiet);
      return 0;
    });
    user_.waitReturn(run);
    return outcome;
  }
  kerv::headless::ScriptedUser user_;
  kerv::test::LogFolder log_;
};

TEST_P(AnnulmentTest, ANoteIsAnnulledOnceWithAVoucherThatMirrorsItsPosting) {
  addAppliedNote("N1", "101", {120.40, 79.60});
  postNotes();
  const double posted = number("SELECT COUNT(*) FROM MCH WHERE MCH.CNSTABLA = 'N1'");
  // With no posted lines, the comparisons of counts below would hold as 0 = 0 and prove nothing.
  ASSERT_GT(posted, 0);
  annulIn("04");
  const AnnulmentOutcome outcome = annulNote("N1");
  ASSERT_EQ(outcome.result, AnnulmentResult::Annulled);
  ASSERT_EQ(outcome.lines.size(), static_cast<std::size_t>(posted));
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE NDCCNS = 'N1' AND ESTADO = 'A'"), 1);
  // Line for line: account, dimensions and value of a posted line, opposite nature.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH R WHERE R.PROGRAMA = 'Kerv:RptContableNDCA' AND "
                   "R.ANO = '2031' AND R.MES = '04' AND R.DETALLE = 'Anulación Nota Credito Nro "
                   "101' AND R.COMPROBANTE = 'AN' AND EXISTS (SELECT 1 FROM MCH P WHERE P.MCPCNS "
                   "<> R.MCPCNS AND P.CNSTABLA = 'N1' AND P.CUENTA = R.CUENTA AND P.IDTERCERO = "
                   "R.IDTERCERO AND P.CCOSTO = R.CCOSTO AND ABS(P.VALOR - R.VALOR) < 0.005 AND "
                   "P.TIPO <> R.TIPO)"),
            posted);
  // The note's two values, 120.40 and 79.60, add up to the 200 expected as debit total and as
  // credit control total. One header must carry both, along with the number of lines.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE MCP.COMPROBANTE = 'AN' AND MCP.NROASIENTOS = " +
                   std::to_string(static_cast<int>(posted)) +
                   " AND ABS(MCP.TOTALDEBITO - 200) < 0.005 AND ABS(MCP.CREDITOSCTL - 200) < "
                   "0.005 AND MCP.DOCUMENTO <> '' AND MCP.LOTE = 'NOTAS'"),
            1);
  // The engine also leaves its result in globals: the document number of the voucher, equal to
  // that of its first reported line, and the year.
  EXPECT_EQ(GLO::NRODOCTO.clip(), outcome.lines.front().DOCUMENTO.clip());
  EXPECT_EQ(GLO::ANOCNT.clip(), "2031");
  EXPECT_EQ(balancesLeft(), 0);
  EXPECT_EQ(number("SELECT SUM(ACUM_PAG) FROM FCTI WHERE CNSFCT = 'K-N1'"), 0);
  EXPECT_EQ(number("SELECT ACUM_PAG FROM FCT WHERE CNSFCT = 'K-N1'"), 0);

  // Counted after the first annulment, so that the second attempt is measured against a table that
  // already holds the reversing voucher.
  const double vouchers = number("SELECT COUNT(*) FROM MCP");
  EXPECT_EQ(annulNote("N1").result, AnnulmentResult::Refused);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), vouchers) << "a second annulment writes nothing";
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"NOTA 101 YA ANULADA"});
}

TEST_P(AnnulmentTest, ANoteThatCannotBeAnnulledSaysWhyAndNothingIsWritten) {
  addAppliedNote("N1", "101", {100});
  addAppliedNote("N2", "102", {50});
  postNotes();
  addAppliedNote("N3", "103", {70});  // not posted
  kerv::test::orders::addOrder("O9", "77", "P1", {{"FV-9", 100}});
  // Points the order's applied line at note N2, which makes N2 a note in use by order 77 and so
  // not annullable before that order.
  ASSERT_EQ(WDUM.sql("UPDATE CIGH SET NDCCNS = 'N2' WHERE CNSCIG = 'O9'"), 0);
  // Both totals are taken once the setup is complete and compared again at the end, so a write by
  // any of the refused attempts in between would show.
  const double vouchers = number("SELECT COUNT(*) FROM MCP");
  const double paid = number("SELECT SUM(ACUM_PAG) FROM FCT");

  annulIn("03", "ZZ");  // a voucher type the company does not have
  EXPECT_EQ(annulNote("N1").result, AnnulmentResult::Failed);
  // The log is compared whole with one line here and again after the next refusal, so lines read
  // once must not come back in a later read.
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "COMPROBANTE CONTABLE ZZ NO DEFINIDO EN REGISTRO DE COMPROBANTES"});

  annulIn("03");
  EXPECT_EQ(annulNote("N2").result, AnnulmentResult::Refused);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "NOTA CREDITO 102 APLICADA EN ORDEN 77 EGRESO CB-77 Transferecia , "
                              "DEBE ANULAR ESTA ORDEN PARA ANULAR LA NOTA"});

  // Refusals that reach the user as a message instead of a log line. N1 is posted but month "02"
  // lies before its posting period; N3 was never posted, so it has no period to compare with.
  struct PeriodCase {
    const char* note;
    const char* month;
    const char* message;
  };
  for (const PeriodCase c :
       {PeriodCase{"N1", "02",
                   "El Periodo Seleccionado es Menor Al Periodo Contabilizacion de la Nota"},
        PeriodCase{"N3", "03", "Periodo Contable de la Nota 103 No Encontrado"}}) {
    SCOPED_TRACE(c.message);
    annulIn(c.month);
    AnnulmentOutcome outcome;
    // Started by hand because annulNote would wait for the return at once, while the engine is
    // itself waiting for its message to be answered. The order is start, expect, answer, wait.
    auto run = user_.start([&] {
      kerv::orders::AnnulmentProgress quiet;
      outcome = kerv::orders::AnnulNote(c.note, quiet);
      return 0;
    });
    const ui::Message told = user_.expectMessage();
    EXPECT_EQ(told.text, c.message);
    EXPECT_EQ(told.caption, "Anulación de Notas");
    user_.answer(ui::OK);
    user_.waitReturn(run);
    EXPECT_EQ(outcome.result, AnnulmentResult::PeriodRefused);
  }
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), vouchers);
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE ESTADO = 'A'"), 0);
  EXPECT_EQ(number("SELECT SUM(ACUM_PAG) FROM FCT"), paid);
}

// Random notes and orders, posted, then annulled in a later period: every account balance by
// dimensions, every bank balance and every paid amount is back where it started.
TEST_P(AnnulmentTest, AnnullingWhatWasPostedBringsEveryBalanceBack) {
  // The fixed seed makes a failure repeatable with the same amounts. Drawing whole cents from 100
  // to 500000 gives values from 1.00 to 5000.00 with no fraction of a cent.
  std::mt19937 random(20310320);
  std::uniform_int_distribution<int> cents(100, 500000);
  const auto amount = [&] { return cents(random) / 100.0; };
  std::vector<std::string> notes, orders;
  for (int i = 1; i <= 6; ++i) {
    std::vector<double> values;
    // The number of values follows i % 3: note 1 gets two, note 2 three and note 3 one, and the
    // pattern repeats for notes 4 to 6.
    for (int k = 0; k <= i % 3; ++k) values.push_back(amount());
    notes.push_back("N" + std::to_string(i));
    addAppliedNote(notes.back(), std::to_string(100 + i), values);
  }
  postNotes();
  // In the three ways an order is annulled: given back by the release, by the library, or
  // directly (nothing to give back).
  const char* const ways[][2] = {{"", ""}, {"1", ""}, {"1", "1"}};
  for (int i = 1; i <= 6; ++i) {
    std::vector<kerv::test::orders::Line> lines;
    for (int k = 0; k <= i % 2; ++k) lines.push_back({"F" + std::to_string(k), amount()});
    orders.push_back("O" + std::to_string(i));
    addPostedOrder(orders.back(), std::to_string(i), lines, ways[i % 3][1]);
  }
  // Shows that the postings did move the balances; otherwise the zeros expected after the
  // annulments would hold without any annulment.
  ASSERT_GT(balancesLeft(), 0);
  ASSERT_GT(bankBalancesLeft(), 0);
  // Annulling in another order than posting shows that the result does not depend on undoing the
  // last note first.
  std::shuffle(notes.begin(), notes.end(), random);
  annulIn("05");
  for (const std::string& note : notes)
    EXPECT_EQ(annulNote(note).result, AnnulmentResult::Annulled);
  annulIn("05", "CE");
  for (std::size_t i = 0; i < orders.size(); ++i) {
    // Here i starts at 0 while the orders are numbered from 1, hence i + 1: orders[0] is "O1" and
    // takes pair 1, as it did when added.
    GLO::TP_APLICACION = ways[(i + 1) % 3][0];
    EXPECT_EQ(annulOrder(orders[i]).result, AnnulmentResult::Annulled) << orders[i];
    // Remainder 2, orders O2 and O5, is the direct way, which gives nothing back, so no zero is
    // expected of them.
    if ((i + 1) % 3 != 2) {
      EXPECT_NEAR(paidBy(orders[i]), 0, 0.005) << orders[i];
    }
  }
  GLO::TP_APLICACION.clear();
  EXPECT_EQ(balancesLeft(), 0);
  EXPECT_EQ(bankBalancesLeft(), 0);
  // Limited to the keys starting with K-, the commitments of the notes. Those of directly annulled
  // orders may keep their paid amounts and would spoil an unfiltered count.
  EXPECT_EQ(number("SELECT COUNT(*) FROM FCT WHERE ABS(ACUM_PAG) > 0.005 AND CNSFCT LIKE 'K-%'"),
            0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM FCTI WHERE ABS(ACUM_PAG) > 0.005 AND CNSFCT LIKE 'K-%'"),
            0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIG WHERE ESTADO <> 'A'"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE ESTADO <> 'A'"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGH WHERE ESTADO <> 'A'"), 0);
  // One counter-movement per movement, naming each other.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC A, MBC B WHERE A.TABLA = 'CIGD' AND A.CNSMBCC = "
                   "B.CNSMBC AND B.CNSMBCC = A.CNSMBC AND B.TABLA = 'MCP' AND B.DB_CR <> "
                   "A.DB_CR AND ABS(B.VALOR - A.VALOR) < 0.005"),
            static_cast<double>(orders.size()));
}

TEST_P(AnnulmentTest, AnOrderIsAnnulledOnceAndWhatItCannotGiveBackIsRefused) {
  addPostedOrder("O1", "1", {{"FV-1", 70}, {"FV-2", 30}});
  addPostedOrder("O2", "2", {{"FV-3", 55.5}}, "");
  addPostedOrder("O3", "3", {{"FV-4", 12}}, "");
  annulIn("03", "CE");
  // With this setting O1, added with the default last argument, is annulled directly, while O2,
  // added with an empty one, gets its paid amount back.
  GLO::TP_APLICACION = "1";
  const AnnulmentOutcome outcome = annulOrder("O1");
  ASSERT_EQ(outcome.result, AnnulmentResult::Annulled);
  EXPECT_EQ(outcome.thirdParty, "P1 Proveedor Uno S.A.S.");
  // The subquery ties the lines to their header: a line dated differently from its voucher drops
  // out, and the count falls below the number of lines reported.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH WHERE PROGRAMA = 'Kerv:RptContableCIGA' AND DETALLE "
                   "= 'ANULACION DE ORDEN CB-1' AND FECHACTABLE = (SELECT FECHACTABLE FROM MCP "
                   "WHERE MCP.MCPCNS = MCH.MCPCNS) AND MNJ_CONVENIO = 'N'"),
            static_cast<double>(outcome.lines.size()));
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE LOTE = 'COMPROBANTES' AND ABS(TOTALDEBITO - "
                   "TOTALCREDITO) < 0.005 AND ABS(DEBITOSCTL - TOTALDEBITO) < 0.005 AND "
                   "ASIENTOSCTL = NROASIENTOS AND DETALLE = 'ANULACION DE ORDEN CB-1'"),
            1);
  // O1 is worth 70 + 30 = 100 and 200 is expected, just as O3 below expects 24 for 12: paidBy
  // yields twice the order's value.
  EXPECT_NEAR(paidBy("O1"), 200, 0.005) << "a direct annulment gives nothing back";
  // An order already annulled and one that does not exist give the same result, so the log line is
  // what tells them apart.
  EXPECT_EQ(annulOrder("O1").result, AnnulmentResult::Refused);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"ORDEN 1 YA ANULADA"});
  EXPECT_EQ(annulOrder("NOHAY").result, AnnulmentResult::Refused);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"ORDEN NOHAY NO ENCONTRADA"});

  // The library's installation gives back what the order paid.
  EXPECT_EQ(annulOrder("O2").result, AnnulmentResult::Annulled);
  EXPECT_NEAR(paidBy("O2"), 0, 0.005);

  // A release that cannot be completed (a note the order applied is gone) annuls nothing.
  GLO::TP_APLICACION.clear();
  // Links O3 to a note with no row in NDC, so the release fails on looking it up.
  ASSERT_EQ(WDUM.sql("INSERT INTO NDCH (NDCCNS, CNSFCT, N_CUOTA, CNSCIG, IND_FCT, ACUMPAG) VALUES "
                     "('NOHAY', '', 1, 'O3', '', 5)"),
            0);
  // Counted after O1 and O2 were annulled, whose vouchers and movements are already in the tables.
  const double vouchers = number("SELECT COUNT(*) FROM MCP");
  const double movements = number("SELECT COUNT(*) FROM MBC");
  EXPECT_EQ(annulOrder("O3").result, AnnulmentResult::Failed);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), vouchers);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), movements);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIG WHERE CNSCIG = 'O3' AND ESTADO = ''"), 1);
  EXPECT_NEAR(paidBy("O3"), 24, 0.005);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"NDC NOTA NOHAY NO EXISTE"});
}

// Given back by the release, an annulment that cannot find a row it must change writes nothing
// of itself: no voucher, no balance, no counter-movement, no state, no paid amount.
TEST_P(AnnulmentTest, AnOrderWhoseReleaseMissesARowIsNotAnnulledAtAll) {
  // The defects strike different lookups: O1 asks for an item number its commitment does not have,
  // O2 has lost the commitment of its second line, and O3 names a note item absent from NDCH.
  struct Case {
    const char* key;
    const char* defect;
    const char* logLine;
  } cases[] = {
      {"O1", "UPDATE CIGH SET N_CUOTA = 7 WHERE CNSCIG = 'O1'",
       "IMPUTACION DE COMPROMISO NO ENCONTRADASERVICIOS"},
      {"O2", "DELETE FROM FCT WHERE CNSFCT = 'O2-FV-2'", "COMPROMISO FV-2 NO ENCONTRADO (FCT)"},
      {"O3", "UPDATE CIGH SET NDCCNS = 'N9', N_CUOTANDC = 3 WHERE CNSCIG = 'O3'",
       "IMPUTACION SERVICIOS EN NOTA NO ENCONTRADO (NDCH)"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    const std::string key = c.key;
    addPostedOrder(key, std::to_string(++n), {{"FV-1", 70}, {"FV-2", 30.25}}, "");
    ASSERT_EQ(WDUM.sql(c.defect), 0);
    // Measured anew for each case and after the defect is applied, so neither the orders of
    // earlier cases nor the damage itself counts as a change made by the engine.
    const double vouchers = number("SELECT COUNT(*) FROM MCP");
    const double postedLines = number("SELECT COUNT(*) FROM MCH");
    const double movements = number("SELECT COUNT(*) FROM MBC");
    const double debits = number("SELECT SUM(DEBITOS) FROM SAC");
    const double paid = number("SELECT SUM(ACUM_PAG) FROM FCTI");
    annulIn("03", "CE");
    const AnnulmentOutcome outcome = annulOrder(key);
    EXPECT_EQ(outcome.result, AnnulmentResult::Failed);
    EXPECT_TRUE(outcome.lines.empty()) << "nothing to report";
    EXPECT_EQ(log_.lines(), std::vector<std::string>{c.logLine});
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), vouchers);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCH"), postedLines);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), movements);
    EXPECT_NEAR(number("SELECT SUM(DEBITOS) FROM SAC"), debits, 0.005);
    EXPECT_NEAR(number("SELECT SUM(ACUM_PAG) FROM FCTI"), paid, 0.005);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CIG WHERE CNSCIG = '" + key + "' AND ESTADO = ''"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = '" + key + "' AND ESTADO = 'A'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CIGH WHERE CNSCIG = '" + key + "' AND ESTADO = 'A'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM FCTI WHERE CNSCIG = '" + key + "'"), 2)
        << "the items still belong to the order";
  }
}

// A note of 50 applied 30 and 20 to the items of a commitment that an order also paid 40:
// whichever is annulled first, each gives back exactly what it paid, to the cent.
TEST_P(AnnulmentTest, ANoteAndAnOrderOnOneCommitmentEachGiveBackWhatTheyPaid) {
  // With 40 from the order and 30 and 20 from the note, annulling the note first leaves 40, 0 and
  // 40 in total; annulling the order first leaves 30, 20 and 50. The cent cases end at 40.10 or
  // 19.56 + 30.45 = 50.01.
  struct Case {
    const char* name;
    bool noteFirst;
    double order, first, second;          // the order's payment of item 1; the note's items
    double item1, item2, commitmentPaid;  // after the first annulment
  } cases[] = {
      {"the note first", true, 40, 30, 20, 40, 0, 40},
      {"the order first", false, 40, 30, 20, 30, 20, 50},
      {"the note first, cents", true, 40.10, 30.45, 19.56, 40.10, 0, 40.10},
      {"the order first, cents", false, 40.10, 30.45, 19.56, 30.45, 19.56, 50.01},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string order = "O" + std::to_string(++n), note = "NC-N" + std::to_string(n);
    const std::string commitment = order + "-FV-1";
    addPostedOrder(order, std::to_string(n), {{"FV-1", c.order}}, "");
    // The note applies to item 1, which the order paid, and to a second item of its own.
    FCTI.clear();
    FCTI.CNSFCT = commitment;
    FCTI.N_CUOTA = 2;
    FCTI.IMPUTACION = "SERVICIOS";
    FCTI.VR_TOTAL = c.second;
    FCTI.ACUM_PAG = c.second;
    FCTI.DB_CR = "DB";
    ASSERT_EQ(FCTI.add(), 0);
    // Item 1 already holds the order's payment, so the note's share is added, not set: 40 becomes
    // 70. std::to_string writes six decimals, enough to keep the cents.
    ASSERT_EQ(WDUM.sql("UPDATE FCTI SET ACUM_PAG = ACUM_PAG + " + std::to_string(c.first) +
                       ", VR_TOTAL = VR_TOTAL + " + std::to_string(c.first) + " WHERE CNSFCT = '" +
                       commitment + "' AND N_CUOTA = 1"),
              0);
    // Rebuilds the commitment's totals from its items after both were changed, 70 + 20 = 90 in the
    // first case. The note must start from a commitment that agrees with its items.
    ASSERT_EQ(
        WDUM.sql("UPDATE FCT SET ACUM_PAG = (SELECT SUM(ACUM_PAG) FROM FCTI WHERE CNSFCT = '" +
                 commitment + "'), VR_TOTAL = (SELECT SUM(VR_TOTAL) FROM FCTI WHERE CNSFCT = '" +
                 commitment + "') WHERE CNSFCT = '" + commitment + "'"),
        0);
    addNoteOn(note, note, commitment, "FV-1", {{1, c.first}, {2, c.second}});
    postNotes();
    const auto item = [&](int itemNumber) {
      return number("SELECT ACUM_PAG FROM FCTI WHERE CNSFCT = '" + commitment +
                    "' AND N_CUOTA = " + std::to_string(itemNumber));
    };
    const auto commitmentPaid = [&] {
      return number("SELECT ACUM_PAG FROM FCT WHERE CNSFCT = '" + commitment + "'");
    };
    ASSERT_NEAR(commitmentPaid(), c.order + c.first + c.second, 0.005);

    // Sets the voucher type that goes with the document, AN for the note and CE for the order,
    // before running its engine.
    const auto annulNext = [&](bool theNote) {
      annulIn("04", theNote ? "AN" : "CE");
      return theNote ? annulNote(note).result : annulOrder(order).result;
    };
    ASSERT_EQ(annulNext(c.noteFirst), AnnulmentResult::Annulled);
    // The tolerance is a hundred times finer than the 0.005 used elsewhere, so even a fraction of
    // a cent left on an item fails.
    EXPECT_NEAR(item(1), c.item1, 0.00005);
    EXPECT_NEAR(item(2), c.item2, 0.00005);
    EXPECT_NEAR(commitmentPaid(), c.commitmentPaid, 0.00005);
    ASSERT_EQ(annulNext(!c.noteFirst), AnnulmentResult::Annulled);
    EXPECT_NEAR(item(1), 0, 0.00005);
    EXPECT_NEAR(item(2), 0, 0.00005);
    EXPECT_NEAR(commitmentPaid(), 0, 0.00005);
  }
  EXPECT_EQ(balancesLeft(), 0);
}

KERV_DB_TEST_SUITE(AnnulmentTest);

}  // namespace
