// The demo company as the procedures will find it: every row landed, the periods of the
// current year, the system variables, documents that wait for posting, and keys that join.
#include "host/demo_data.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "host/demo_company.h"
#include "host/init_db.h"
#include "outside/plimo/deferral_days.h"
#include "outside/word/docx_document.h"
#include "tests/host/host_db_test.h"

namespace {

using kerv::test::rowCount;
using kerv::test::scalar;

// Gives each test a database just filled with the demo company, as of a set date instead of the
// clock's, so that expected periods and counts do not change from day to day. The tests read it in
// two ways: through the zunel record buffers, whose keys and fields the procedures use, and
// through SQL statements by way of count and scalar.
class DemoDataTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only. Without this check the
    // demo would be loaded into a database that was not set up.
    if (HasFatalFailure()) return;
    auto result = kerv::host::initDatabase({.demo = true, .today = today_});
    ASSERT_EQ(result.outcome, kerv::host::InitDbOutcome::Created) << result.message;
  }
  // Rows that a statement counts.
  static std::int64_t count(const std::string& sql) { return std::stoll("0" + scalar(sql)); }

  // The first day of a month in a leap year: documents of later days move back to it.
  kerv::Date today_ = kerv::makeDate(2, 1, 2024);
  // These are plain numbers as text, "2024" and "2", with no leading zero, because they are
  // compared with the results of YEAR() and MONTH() in SQL. Members are initialised in the order
  // they are declared, so today_ must stay above both.
  std::string year_ = std::to_string(kerv::year(today_));
  std::string month_ = std::to_string(kerv::month(today_));
};

// A table may take rows from several parts of the demo (the documents that post cleanly and
// those that fail): its count is their sum.
TEST_P(DemoDataTest, EveryDemoRowIsStored) {
  std::map<std::string, std::int64_t> expected;
  for (const auto& t : kerv::host::demoCompanyTables(today_))
    expected[t.table->name] += static_cast<std::int64_t>(t.rows.size());
  // Equality works both ways: it fails for a row that was not stored and also for one that reached
  // the table from somewhere other than these lists.
  for (const auto& [table, rows] : expected) EXPECT_EQ(rowCount(table), rows) << table;
}

TEST_P(DemoDataTest, TheTwelveMonthsOfTheCurrentYearAreOpenPeriods) {
  int y = kerv::year(today_);
  // set() starts the reading in the order of this key, and each next() that returns 0 has put one
  // more row in the buffer. The key's order is what lets m stand for the month.
  zunel::CPC.set(zunel::CPC.CPCLLAVE);
  int m = 0;
  while (zunel::CPC.next() == 0) {
    ++m;
    SCOPED_TRACE(m);
    EXPECT_EQ(zunel::CPC.COMPANIA.clip(), "01");
    EXPECT_EQ(zunel::CPC.ANO.clip(), year_);
    EXPECT_EQ(zunel::CPC.MES.clip(), fmt::format("{:02}", m));
    EXPECT_EQ(zunel::CPC.F_INICIAL, kerv::makeDate(m, 1, y));
    // Day 0 of the next month is the last day of this one: for February it is makeDate(3, 0,
    // 2024), the 29th. December asks for month 13, which makeDate must carry into January of the
    // next year to give 31 December.
    EXPECT_EQ(zunel::CPC.F_FINAL, kerv::makeDate(m + 1, 0, y));
    EXPECT_EQ(zunel::CPC.CERRADO, 0);
  }
  // An empty table would skip the loop and its checks, so the count is what proves that the twelve
  // periods are there.
  EXPECT_EQ(m, 12);

  // The closing date lets every period of the year be posted.
  zunel::VCT.COMPANIA = "01";
  // get() finds the row by the key fields already in the buffer, so the company has to be set
  // first.
  ASSERT_EQ(zunel::VCT.get(zunel::VCT.VCTLLAVE), 0);
  EXPECT_EQ(zunel::VCT.FCIERRE, kerv::makeDate(12, 31, y));
}

TEST_P(DemoDataTest, SystemVariablesCarryTheirDescriptionTypeAndDefault) {
  struct Case {
    const char* id;
    const char* description;
    const char* type;
    const char* value;
  };
  // The descriptions are compared letter for letter with what is stored, spelling included, so a
  // change to one in the demo data must be repeated here.
  const Case cases[] = {
      {"RPT:Logo", "Logo de los Reportes", "Alfanumerica", ""},
      {"MCH:Cbte_Bco", "Contabilizar Egresos por Comporbante de Cuenta Bancaria", "Numerica", "0"},
      {"DFR:RoundDFR", "Rodondear valor en Diferido", "Numerica", "0"},
      {"Fct:Tp_Filtro", "Filtrar Contabilización por Periodo", "Numerica", "0"},
      {"Kerv:TipBancolombia", "Tipo de Transferencia Bancolombia", "Alfanumerica", "SAP"},
      {"Vupt:Debugcertificad", "Ver Certificados", "Numerica", ""},
      {"BctAch:ouput", "Archivo salida para exportacion", "Alfanumerica", "a:\\Ach.txt"},
      {"BctAch:Empresa", "Nombre de la Empresa", "Alfanumerica", "Comercializadora Andina S.A.S."},
      {"CIG:PLTWinWord", "Politica para Interface Word Fiducias", "Alfanumerica", "CERTPAGO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The buffer is shared by the turns of the loop; clearing it keeps values of the previous
    // variable from being taken for those of this one.
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = c.id;
    ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
    EXPECT_EQ(zunel::VSV.DESCRIPCION.clip(), c.description);
    EXPECT_EQ(zunel::VSV.TP_VARIABLE.clip(), c.type);
    EXPECT_EQ(zunel::VSV.DATO_DF.clip(), c.value);
    // A new database starts each variable at its default, so the current value and the default are
    // the same here.
    EXPECT_EQ(zunel::VSV.DATO.clip(), c.value);
  }
  // Nine variables are spelled out above; the total notices when one of the others is added or
  // lost.
  EXPECT_EQ(rowCount("VSV"), 36);
}

// The lists of the posting windows, as their statements select.
TEST_P(DemoDataTest, DocumentsWaitForPostingInTheCurrentPeriod) {
  // Counts the payment orders of a class that have an unposted line in the given state. The join
  // gives one row for each line, so DISTINCT is needed: an order with two such lines counts once.
  // An order whose third party or form of payment is missing falls out of the join and lowers the
  // count.
  auto orders = [&](const char* cls, const char* lineState) {
    return count(
        "SELECT COUNT(DISTINCT CIG.CNSCIG) FROM CIG,CIGD,PRO,FPF WHERE CIG.CNSCIG = CIGD.CNSCIG "
        "AND CIG.IDTERCERO = PRO.IDTERCERO AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIG.COMPANIA "
        "= '01' AND CIG.ESTADO NOT IN('A','R') AND CIG.ORIGEN  = 'CF' AND CIG.CLASE = '" +
        std::string(cls) + "' AND CIGD.ESTADO = '" + lineState +
        "' AND CIGD.MCPCNS = '' AND YEAR(CIG.FECHA) = " + year_ +
        " AND MONTH(CIG.FECHA) = " + month_);
  };
  // Two payment orders post cleanly and two fail, so that the error log shows.
  EXPECT_EQ(orders("P", "2"), 4);
  EXPECT_EQ(orders("C", "1"), 2);

  // Here the unposted instalments are looked up with IN and not joined, so a commitment with
  // several of them still counts once, with no need for DISTINCT.
  auto commitments = [&](const char* cls) {
    return count(
        "SELECT COUNT(*) FROM FCT,PRO WHERE FCT.IDTERCERO = PRO.IDTERCERO AND FCT.COMPANIA = "
        "'01' AND FCT.CLASE = '" +
        std::string(cls) +
        "' AND FCT.ESTADO = '' AND FCT.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI WHERE "
        "FCTI.MCPCNS = '' AND FCTI.CNSCIG = '')");
  };
  // The second payable commitment and the third note fail when posted.
  EXPECT_EQ(commitments("P"), 2);
  EXPECT_EQ(commitments("C"), 1);

  // The notes follow the same pattern: one count for each note that has an unposted item, however
  // many it has. The three include the one that fails when posted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NDC,PRO WHERE NDC.IDTERCERO = PRO.IDTERCERO AND "
                  "NDC.COMPANIA = '01' AND NDC.ESTADO <> 'A' AND NDC.NDCCNS IN(SELECT "
                  "NDCH.NDCCNS FROM NDCH WHERE NDCH.MCPCNS = '')"),
            3);
}

// The global order waits for its bank movement and can be reversed: generated, its lines
// authorized, unposted and without bank document.
TEST_P(DemoDataTest, TheGlobalOrderWaitsForItsBankMovement) {
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGT WHERE CIGT.COMPANIA = '01' AND CIGT.CLASE = 'P' "
                  "AND CIGT.ESTADO = 'G' AND CIGT.ORIGEN = 'CF'"),
            1);
  // Both lines must meet every condition: one that had been posted, or that already had a bank
  // document, would bring the count down to 1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD, CIGT WHERE CIGD.CNSCIGT = CIGT.CNSCIGT AND "
                  "CIGD.ESTADO = '1' AND CIGD.TABLA = '' AND CIGD.TABLACNS = '' AND "
                  "CIGD.MCPCNS = ''"),
            2);
}

// Each statement counts the rows whose reference finds nothing.
TEST_P(DemoDataTest, KeysJoin) {
  // A reference that may be blank is first filtered with <> ''; without that filter a blank one
  // counts as an orphan. Keys of several columns use NOT EXISTS, to match the columns together on
  // one row. The statements on VALOR check totals in place of references: an order is counted when
  // its value differs from the sum of its lines or imputations.
  const char* orphans[] = {
      "SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIG NOT IN(SELECT CNSCIG FROM CIG)",
      "SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSFCT NOT IN(SELECT CNSFCT FROM FCT)",
      "SELECT COUNT(*) FROM CIGD WHERE CIGD.FORMAPAGO NOT IN(SELECT FORMAPAGO FROM FPF)",
      "SELECT COUNT(*) FROM CIGD WHERE CIGD.BANCO <> '' AND NOT EXISTS(SELECT 1 FROM BCT WHERE "
      "BCT.BANCO = CIGD.BANCO AND BCT.SUCURSAL = CIGD.SUCURSAL AND BCT.CTA_BCO = CIGD.CTA_BCO)",
      "SELECT COUNT(*) FROM CIG WHERE CIG.VALOR <> (SELECT SUM(CIGD.VALOR) FROM CIGD WHERE "
      "CIGD.CNSCIG = CIG.CNSCIG)",
      "SELECT COUNT(*) FROM CIG WHERE CIG.VALOR <> (SELECT SUM(CIGH.VALOR) FROM CIGH WHERE "
      "CIGH.CNSCIG = CIG.CNSCIG)",
      "SELECT COUNT(*) FROM CIGH WHERE NOT EXISTS(SELECT 1 FROM FCTI WHERE FCTI.CNSFCT = "
      "CIGH.CNSFCT AND FCTI.N_CUOTA = CIGH.N_CUOTA AND FCTI.CNSCIG = CIGH.CNSCIG)",
      "SELECT COUNT(*) FROM FCTI WHERE FCTI.CNSCIG <> '' AND FCTI.CNSCIG NOT IN(SELECT CNSCIG "
      "FROM CIG)",
      "SELECT COUNT(*) FROM FCTI WHERE FCTI.CNSFCT NOT IN(SELECT CNSFCT FROM FCT)",
      "SELECT COUNT(*) FROM FCTI WHERE FCTI.IMPUTACION NOT IN(SELECT IMPUTACION FROM IPF)",
      "SELECT COUNT(*) FROM FCT WHERE FCT.IDTERCERO NOT IN(SELECT IDTERCERO FROM PRO)",
      "SELECT COUNT(*) FROM FCT WHERE NOT EXISTS(SELECT 1 FROM CFTP WHERE CFTP.CLASE = "
      "FCT.CLASE AND CFTP.TIPO = FCT.TIPO)",
      "SELECT COUNT(*) FROM CIG WHERE NOT EXISTS(SELECT 1 FROM TDR WHERE TDR.CLASE = CIG.CLASE "
      "AND TDR.TIPO = CIG.TIPO)",
      "SELECT COUNT(*) FROM NDC WHERE NDC.CNSFCT NOT IN(SELECT CNSFCT FROM FCT)",
      "SELECT COUNT(*) FROM NDCH WHERE NDCH.NDCCNS NOT IN(SELECT NDCCNS FROM NDC)",
      "SELECT COUNT(*) FROM NDCH WHERE NOT EXISTS(SELECT 1 FROM FCTI WHERE FCTI.CNSFCT = "
      "NDCH.CNSFCT AND FCTI.N_CUOTA = NDCH.N_CUOTA)",
      "SELECT COUNT(*) FROM NDCH WHERE NDCH.IMPUTACION NOT IN(SELECT IMPUTACION FROM IPF)",
      "SELECT COUNT(*) FROM IPF WHERE IPF.POLCONTABLE NOT IN(SELECT POLCONTABLE FROM CUPC)",
      "SELECT COUNT(*) FROM FPF WHERE FPF.POLCONTABLE NOT IN(SELECT POLCONTABLE FROM CUPC)",
      "SELECT COUNT(*) FROM FPF WHERE FPF.CPTBCO <> '' AND FPF.CPTBCO NOT IN(SELECT CPTBCO FROM "
      "CPB)",
      "SELECT COUNT(*) FROM CUTP WHERE CUTP.POLCONTABLE NOT IN(SELECT POLCONTABLE FROM CUPC)",
      "SELECT COUNT(*) FROM CUMA WHERE CUMA.CNSCUTP NOT IN(SELECT CNSCUTP FROM CUTP)",
      "SELECT COUNT(*) FROM CUED WHERE NOT EXISTS(SELECT 1 FROM CUMA WHERE CUMA.CNSCUTP = "
      "CUED.CNSCUTP AND CUMA.CNSCUMA = CUED.CNSCUMA)",
      "SELECT COUNT(*) FROM CUED WHERE CUED.CUENTA NOT IN(SELECT CUENTA FROM CUE)",
      "SELECT COUNT(*) FROM CUI WHERE CUI.CUENTA NOT IN(SELECT CUENTA FROM CUE)",
      "SELECT COUNT(*) FROM CUI WHERE CUI.INDICE NOT IN(SELECT INDICE FROM TRC)",
      "SELECT COUNT(*) FROM VCF WHERE VCF.COMPROBANTE NOT IN(SELECT COMPROBANTE FROM CBT)",
      "SELECT COUNT(*) FROM VCF WHERE VCF.CBTE_CIG <> '' AND VCF.CBTE_CIG NOT IN(SELECT "
      "COMPROBANTE FROM CBT)",
      "SELECT COUNT(*) FROM VCF WHERE VCF.CBTE_NDC <> '' AND VCF.CBTE_NDC NOT IN(SELECT "
      "COMPROBANTE FROM CBT)",
      "SELECT COUNT(*) FROM VCF WHERE VCF.CBTE_CUOTA <> '' AND VCF.CBTE_CUOTA NOT IN(SELECT "
      "COMPROBANTE FROM CBT)",
      "SELECT COUNT(*) FROM BCT WHERE BCT.COMPROBANTE NOT IN(SELECT COMPROBANTE FROM CBT)",
      "SELECT COUNT(*) FROM BCT WHERE BCT.IDTERCERO NOT IN(SELECT IDTERCERO FROM PRO)",
      "SELECT COUNT(*) FROM BCT WHERE NOT EXISTS(SELECT 1 FROM BCU WHERE BCU.BANCO = BCT.BANCO "
      "AND BCU.SUCURSAL = BCT.SUCURSAL)",
      "SELECT COUNT(*) FROM PRO WHERE PRO.BANCO <> '' AND NOT EXISTS(SELECT 1 FROM BCU WHERE "
      "BCU.BANCO = PRO.BANCO AND BCU.SUCURSAL = PRO.SUCURSAL)",
      "SELECT COUNT(*) FROM BCU WHERE BCU.BANCO NOT IN(SELECT BANCO FROM BCO)",
      // A global order's orders, lines and imputations carry its key, and it totals them.
      "SELECT COUNT(*) FROM CIG WHERE CIG.CNSCIGT <> '' AND CIG.CNSCIGT NOT IN(SELECT CNSCIGT "
      "FROM CIGT)",
      "SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIGT <> (SELECT CIG.CNSCIGT FROM CIG WHERE "
      "CIG.CNSCIG = CIGD.CNSCIG)",
      "SELECT COUNT(*) FROM CIGH WHERE CIGH.CNSCIGT <> (SELECT CIG.CNSCIGT FROM CIG WHERE "
      "CIG.CNSCIG = CIGH.CNSCIG)",
      "SELECT COUNT(*) FROM CIGT WHERE CIGT.VALOR <> (SELECT SUM(CIG.VALOR) FROM CIG WHERE "
      "CIG.CNSCIGT = CIGT.CNSCIGT)",
  };
  // EXPECT lets the loop go on, so one run shows every broken reference, each with its statement.
  for (const char* sql : orphans) EXPECT_EQ(scalar(sql), "0") << sql;
}

// The demo's deferred charge is what the register would have generated: one period per month
// of its day count, each with a debit and a credit item of the month's value.
TEST_P(DemoDataTest, TheDeferredChargeFollowsItsScheduleAndBalancesEachMonth) {
  // Reads the first deferred charge in the order of this key; the rest of the test follows that
  // one.
  zunel::DFR.set(zunel::DFR.DFRLLAVE0);
  ASSERT_EQ(zunel::DFR.next(), 0);
  const std::string charge = zunel::DFR.CNSDFR.clip();
  // The schedule is worked out again from the stored charge, and the stored periods are then
  // compared with it. The single row added here, with the kind of calendar, the first date and the
  // length, is the input of DIAS_DFR; after the call the queue holds the result, one row for each
  // period.
  plimo::QDIAS_Queue QDIAS;
  QDIAS.clear();
  QDIAS.TIPO_CAL = zunel::DFR.TIPO_CAL;
  QDIAS.F_INICIAL = zunel::DFR.F_INICIAL;
  QDIAS.AMORTIZA = static_cast<std::int32_t>(zunel::DFR.AMORTIZACION);
  QDIAS.add();
  plimo::DIAS_DFR(QDIAS);
  // The last date is not given to DIAS_DFR, so this compares a calculated date with the one that
  // the demo stored.
  EXPECT_EQ(QDIAS.row(1).F_FINAL, zunel::DFR.F_FINAL);
  ASSERT_EQ(QDIAS.records(), 3u);

  // Rows of the queue are numbered from 1, so the loop includes records() itself.
  for (std::size_t i = 1; i <= QDIAS.records(); ++i) {
    const kerv::Date date = QDIAS.row(i).FECHA;
    // A period's key is the charge's key followed by the year and the month in two digits: a date
    // in February 2024 adds 202402.
    const std::string period =
        charge + fmt::format("{:04}{:02}", kerv::year(date), kerv::month(date));
    SCOPED_TRACE(period);
    zunel::DFRP.CNSDFR = charge;
    zunel::DFRP.CNSDFRP = period;
    ASSERT_EQ(zunel::DFRP.get(zunel::DFRP.DFRPLLAVE), 0);
    EXPECT_EQ(zunel::DFRP.FECHA, date);
    // This is the shared end of the three statements below, from FROM on, so each can add its own
    // condition after it. The date is padded to the form 2024-03-05.
    const std::string items =
        "FROM DFRI WHERE CNSDFRP = '" + period + "' AND F_CONTAB = '" +
        fmt::format("{:04}-{:02}-{:02}", kerv::year(date), kerv::month(date), kerv::day(date)) +
        "'";
    EXPECT_EQ(scalar("SELECT SUM(VR_TOTAL) " + items + " AND DB_CR = 'DB'"),
              scalar("SELECT SUM(VR_TOTAL) " + items + " AND DB_CR = 'CR'"));
    // Two sums over no items would also be equal, so the balance above proves little without this
    // count.
    EXPECT_EQ(count("SELECT COUNT(*) " + items), 2);
  }
}

// GoogleTest runs a TEST_P only for the parameters that an instantiation supplies, so the tests of
// DemoDataTest depend on this line.
KERV_DB_TEST_SUITE(DemoDataTest);

// The Word template of the demo's policy opens with every marker of its items (the name's
// split across runs); a template already there, perhaps edited by the user, is kept.
TEST(DemoTemplates, AreWrittenOnceWithTheMarkersOfTheirItems) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("kerv-demo-" + std::to_string(::getpid()));
  const std::string plantillas = (folder / "plantillas").string();
  std::string why;
  // The folder is not created beforehand: writeTemplates has to make it, with the one above it.
  ASSERT_TRUE(kerv::host::demo::writeTemplates(plantillas, why)) << why;
  word::DocxDocument document;
  // The file is read as a docx document although its name ends in DOC. CERTPAGO is also the value
  // of the variable CIG:PLTWinWord in the demo.
  ASSERT_TRUE(document.open(plantillas + "/CERTPAGO.DOC", why)) << why;
  // replace() returns how many markers it replaced, and each must be found exactly once. A marker
  // split across runs has to be put together to be found at all.
  for (const char* marker : {"&RAZONSOCIAL&", "&NIT&", "&ORDEN&", "&FACTURA&", "&CIUDAD&"})
    EXPECT_EQ(document.replace(marker, "x"), 1) << marker;

  // The stream is a temporary, closed at the end of this statement, so the text is in the file
  // before the second call. That call must succeed and still leave the six bytes of "propia" as
  // they are.
  std::ofstream(plantillas + "/CERTPAGO.DOC") << "propia";
  ASSERT_TRUE(kerv::host::demo::writeTemplates(plantillas, why)) << why;
  EXPECT_EQ(fs::file_size(plantillas + "/CERTPAGO.DOC"), 6u);
  fs::remove_all(folder);
}

}  // namespace
