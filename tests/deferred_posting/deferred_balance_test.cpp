// Every schedule a deferred charge is given adds up to its amount, whatever made it (its
// template, the user's splits of its first line, its first month in period mode, its
// transaction type with a line spread over cost centres), and
// posting the charge and every instalment leaves the deferred account at zero: random
// amounts, month counts, calendars and split rates, on both databases.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "deferred/create_charge.h"
#include "deferred/period_generation.h"
#include "deferred/template_generation.h"
#include "deferred_posting/charge_posting.h"
#include "deferred_posting/instalment_posting.h"
#include "outside/zunel/globals.h"
#include "platform/types/picture.h"
#include "tests/deferred_posting/deferred_books.h"

namespace kerv::test::deferred {
namespace {

using commitments::count;

constexpr const char* kItemForm = "Registro Items de Diferidos";
constexpr const char* kDeferredAccount = "170505";

struct NoShow : deferred_posting::DeferredRunListener {
  std::vector<std::string> observations;
  void observation(const DFR_Record&, std::string_view text) override {
    observations.emplace_back(text);
  }
  void lineShown(const DFR_Record&, std::string_view, const MCH_Record&) override {}
};

// One random charge: its amount in cents, its dates and calendar, and the rates of its lines
// and of the user's splits.
struct Case {
  long cents = 0;
  Date start = 0, end = 0;
  int months = 0;
  std::string calendar;
  double lineRate = 0, splitRate = 0;

  double amount() const { return cents / 100.0; }
  std::string name() const {
    return fmt::format("{:.2f} from {} to {} ({}), line {} %, split {} %", amount(),
                       kerv::format(static_cast<double>(start), "@d6."),
                       kerv::format(static_cast<double>(end), "@d6."), calendar, lineRate,
                       splitRate);
  }
};

Case randomCase(std::mt19937& random) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Case c;
  c.cents = std::uniform_int_distribution<long>(1000, 9999999)(random);
  const int year = pick(2030, 2032), month = pick(1, 12), months = pick(1, 14);
  c.start = makeDate(month, pick(1, 28), year);
  const int last = month + months - 1;
  const int endMonth = (last - 1) % 12 + 1, endYear = year + (last - 1) / 12;
  c.end = makeDate(endMonth, months == 1 ? 28 : pick(1, 28), endYear);
  c.months = months;
  c.calendar = pick(0, 1) == 0 ? "C" : "J";
  c.lineRate = pick(1, 9999) / 100.0;
  c.splitRate = pick(1, 49);  // the rest differs from it
  return c;
}

class DeferredBalanceTest : public DeferredTest {
 protected:
  void SetUp() override {
    DeferredTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<TRDI_Record, CPDR_Record, IPFR_Record, DTUP_Record, DTX_Record, DTS_Record,
                 CNV_Record, CPTV_Record, CUGH_Record, TRF_Record, TRFI_Record, TRFP_Record,
                 PDR_Record, PDRI_Record>();
    CUE.clear();
    CUE.COMPANIA = commitments::kCompany;
    CUE.CUENTA = kDeferredAccount;
    CUE.NOMCUENTA = "Gastos pagados por anticipado";
    ASSERT_EQ(CUE.add(), 0);
    // The charge defers its amount (debit 170505); each instalment takes its part out of it.
    commitments::policy("DIFERIR", "DFR",
                        {{"CON", kDeferredAccount, "DB"}, {"CON", "220505", "CR"}});
    commitments::policy("AMORTIZAR", "DFRI",
                        {{"CON", "111005", "DB"}, {"CON", kDeferredAccount, "CR"}});
    TRD.clear();
    TRD.COMPANIA = commitments::kCompany;
    TRD.TRANSACCION = "PRUEBA";
    TRD.POLCONTABLE = "DIFERIR";
    ASSERT_EQ(TRD.add(), 0);
    CPD.clear();
    CPD.COMPANIA = commitments::kCompany;
    CPD.CONCEPTO = "GASTO";
    CPD.DESCRIPCION = "Gasto diferido";
    CPD.POLCONTABLE = "AMORTIZAR";
    ASSERT_EQ(CPD.add(), 0);
    // The counterpart of a period-mode charge, which leaves the deferred account alone.
    commitments::policy("CONTRAPARTIDA", "DFRI",
                        {{"CON", "220505", "DB"}, {"CON", "111005", "CR"}});
    for (auto [concept_, policy] :
         {std::pair{"GASTO", "AMORTIZAR"}, std::pair{"CONTRA", "CONTRAPARTIDA"}}) {
      if (std::string(concept_) != "GASTO") {
        CPD.clear();
        CPD.COMPANIA = commitments::kCompany;
        CPD.CONCEPTO = concept_;
        CPD.DESCRIPCION = "Contrapartida";
        CPD.POLCONTABLE = policy;
        ASSERT_EQ(CPD.add(), 0);
      }
      IPF.clear();
      IPF.COMPANIA = commitments::kCompany;
      IPF.IMPUTACION = concept_;  // the item forms look the concept up among the imputations
      IPF.POLCONTABLE = policy;
      ASSERT_EQ(IPF.add(), 0);
    }
    commitments::systemVariable("Dfr:GenQDFRI", "0");
    commitments::systemVariable("DFR:RoundDFR", "0");
    grant("Kerv:FrmDFRIc");
  }
  void TearDown() override {
    GLO::TP_APLICACION = "";
    GLO::PORCENTAJE = 0;
    DeferredTest::TearDown();
  }

  static void setting(const char* id, const char* value) {
    ASSERT_EQ(WDUM.sql(std::string("UPDATE VSV SET DATO = '") + value + "' WHERE IDVARIABLE = '" +
                       id + "'"),
              0);
  }
  static void factorSwitch(const char* value) { setting("Dfr:GenQDFRI", value); }

  // A template line of concept GASTO with default dimensions (cost centre `centre`).
  static void templateLine(const char* rule, double value, const char* centre) {
    TRDI.clear();
    TRDI.COMPANIA = commitments::kCompany;
    TRDI.TRANSACCION = "PRUEBA";
    TRDI.CONCEPTO = "GASTO";
    TRDI.DB_CR = "DB";
    TRDI.INDICEDEFAULT = "1";
    TRDI.CCOSTO = centre;
    TRDI.TP_FACTOR = rule;
    TRDI.VALOR = value;
    ASSERT_EQ(TRDI.add(), 0);
  }

  static void charge(const std::string& key, const Case& c, const char* mode = "") {
    DFR.clear();
    DFR.CNSDFR = key;
    DFR.COMPANIA = commitments::kCompany;
    DFR.IDTERCERO = "P1";
    DFR.N_FACTURA = key;
    DFR.TRANSACCION = "PRUEBA";
    DFR.TIPO_CAL = c.calendar;
    DFR.F_INICIAL = c.start;
    DFR.F_FINAL = c.end;
    DFR.V_DIFERIDO = DFR.VR_TOTAL = c.amount();
    DFR.IND_TASA = mode;
    DFR.MONEDA = "COP";
    ASSERT_EQ(DFR.add(), 0);
  }

  // The sums of the charge's items, in cents, by nature, by nature and cost centre, and by
  // nature and rate.
  static std::map<std::string, long> sums(const std::string& key) {
    std::map<std::string, long> out;
    DFRI.clear();
    EXPECT_EQ(DFRI.sql("SELECT * FROM DFRI WHERE CNSDFR = '" + key + "'"), 0);
    while (DFRI.next() == 0) {
      const long cents = std::llround(DFRI.VR_TOTAL * 100);
      out[DFRI.DB_CR.clip()] += cents;
      out[DFRI.DB_CR.clip() + " " + DFRI.CCOSTO.clip()] += cents;
      out[fmt::format("{} {}%", DFRI.DB_CR.clip(), DFRI.TASA)] += cents;
    }
    return out;
  }

  // Posts the charges, then the instalments month by month; the balance of the deferred
  // account in cents after it.
  long postEverything() {
    NoShow shown;
    GLO::COMPROBANTE = "DF";
    deferred_posting::RunChargePosting(true, shown);
    GLO::COMPROBANTE = "DI";
    std::set<std::pair<int, int>> months;
    DFRI.clear();
    EXPECT_EQ(DFRI.sql("SELECT * FROM DFRI"), 0);
    while (DFRI.next() == 0) months.insert({kerv::year(DFRI.F_CONTAB), kerv::month(DFRI.F_CONTAB)});
    for (auto [year, month] : months) {
      GLO::ANO = std::to_string(year);
      GLO::ANOCNT = std::to_string(year);
      GLO::MES = fmt::format("{:02}", month);
      deferred_posting::RunInstalmentPosting(true, shown);
    }
    EXPECT_EQ(shown.observations, std::vector<std::string>{});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DFR WHERE MCPCNS = ''"), 0);
    return count(
        "SELECT CAST(ROUND(SUM(CASE WHEN TIPO = 'DB' THEN VALOR ELSE -VALOR END) * 100) "
        "AS INTEGER) FROM MCH WHERE CUENTA = '" +
        std::string(kDeferredAccount) + "'");
  }

  // Answers the item forms of the user's splits of the first line: `rate`, then the rest.
  void enterSplits(double rate) {
    for (double r : {rate, 100 - rate}) {
      user_.waitWindow(kItemForm);
      user_.set("?DFRI:TASA", fmt::format("{}", r));
      user_.press("?OK");
    }
  }
};

// Lines of 'P' r % and 'P' (100 - r) %, each adding up to its share, together to the amount;
// split by the user (60 / 40 style, random) each split adds up to its share of its line.
TEST_P(DeferredBalanceTest, TemplateSchedulesAddUpAndPostingClearsTheDeferredAccount) {
  std::mt19937 random(4109);
  templateLine("P", 0, "A");  // rate set per case
  templateLine("P", 0, "B");
  for (int run = 0; run < 6; ++run) {
    const Case c = randomCase(random);
    const bool splits = run % 2 == 1;
    const std::string key = "T" + std::to_string(run);
    ASSERT_EQ(WDUM.sql(fmt::format("UPDATE TRDI SET VALOR = {} WHERE CCOSTO = 'A'", c.lineRate)),
              0);
    ASSERT_EQ(
        WDUM.sql(fmt::format("UPDATE TRDI SET VALOR = {} WHERE CCOSTO = 'B'", 100 - c.lineRate)),
        0);
    factorSwitch(splits ? "1" : "0");
    charge(key, c, splits ? "1" : "");  // the splits' form takes rates
    GLO::CNSDFR = key;
    auto regeneration = user_.start([] { return kerv::deferred::RegenerateFromTemplate(); });
    if (splits) enterSplits(c.splitRate);
    ASSERT_EQ(user_.waitReturn(regeneration), 1) << c.name();
    GLO::PORCENTAJE = 0;                          // as the browse leaves it after a header action
    std::map<std::string, long> sum = sums(key);  // a missing key reads 0
    EXPECT_EQ(sum["DB"], c.cents) << c.name();
    if (splits) {  // the split's share of each line, each to the cent
      EXPECT_NEAR(sum[fmt::format("DB {}%", c.splitRate)], c.cents * c.splitRate / 100, 1 + 1e-6)
          << c.name();
    } else {
      EXPECT_NEAR(sum["DB A"], c.cents * c.lineRate / 100, 0.5 + 1e-6) << c.name();
    }
    EXPECT_EQ(count("SELECT CAST(ROUND(VR_TOTAL * 100) AS INTEGER) FROM DFR WHERE CNSDFR = '" +
                    key + "'"),
              c.cents)
        << c.name();
  }
  EXPECT_EQ(postEverything(), 0);
}

// Period mode by rates: the first month's items (the user's rate and the rest) and their
// counterpart, repeated over the months, each adding up to its share of the amount.
TEST_P(DeferredBalanceTest, PeriodModeSchedulesAddUpOnEachSide) {
  std::mt19937 random(4113);
  GLO::TP_APLICACION = "1";
  for (int run = 0; run < 4; ++run) {
    const Case c = randomCase(random);
    const std::string key = "P" + std::to_string(run);
    charge(key, c, "1");
    auto regeneration = user_.start([key] {
      DFR.clear();
      DFR.CNSDFR = key;
      DFR.get(DFR.DFRLLAVE0);
      return kerv::deferred::RegenerateByPeriod();
    });
    const double rate = c.splitRate;
    for (double r : {rate, 100 - rate}) {
      user_.waitWindow(kItemForm);
      if (r == rate) {
        user_.set("?DFRI:CPTODFR", "GASTO");  // credits the deferred account
        user_.set("?DFRI:DB_CR", "CR");
      }
      user_.set("?DFRI:TASA", fmt::format("{}", r));
      user_.press("?OK");
    }
    user_.waitWindow(kItemForm);  // the counterpart
    user_.set("?DFRI:CPTODFR", "CONTRA");
    user_.press("?OK");
    ASSERT_EQ(user_.waitReturn(regeneration), 1) << c.name();
    std::map<std::string, long> sum = sums(key);  // a missing key reads 0
    EXPECT_EQ(sum["DB"], c.cents) << c.name();
    EXPECT_EQ(sum["CR"], c.cents) << c.name();
    EXPECT_NEAR(sum[fmt::format("CR {}%", rate)], c.cents * rate / 100, 0.5 + 1e-6) << c.name();
  }
  // These charges have no periods: their items are posted month by month, as instalments.
  EXPECT_EQ(postEverything(), 0);
}

// The transaction type's expense lines of r % and (100 - r) %, the first spread over cost
// centres A and B by random rates, with and without whole units: every month's rows add up
// to their item, the items to the charge.
TEST_P(DeferredBalanceTest, CreatedSchedulesSpreadOverCostCentresAddUpAndPostingClearsIt) {
  std::mt19937 random(4104);
  TRF.clear();
  TRF.COMPANIA = commitments::kCompany;
  TRF.TRANSACCION = "PRUEBA";
  ASSERT_EQ(TRF.add(), 0);
  for (std::int16_t item : {1, 2}) {
    TRFI.clear();
    TRFI.COMPANIA = commitments::kCompany;
    TRFI.TRANSACCION = "PRUEBA";
    TRFI.IMPUTACION = "GASTO";
    TRFI.ITEM = item;
    TRFI.TP_FACTOR = "P";
    TRFI.DB_CR = "DB";
    TRFI.IND_PROCESO = item == 1 ? "1" : "0";
    ASSERT_EQ(TRFI.add(), 0);
  }
  TRFP.clear();
  TRFP.COMPANIA = commitments::kCompany;
  TRFP.TRANSACCION = "PRUEBA";
  TRFP.IMPUTACION = "GASTO";
  TRFP.ITEM = 1;
  TRFP.PROCESO = "CENTROS";
  ASSERT_EQ(TRFP.add(), 0);
  PDR.clear();
  PDR.PROCESO = "CENTROS";
  PDR.INDICE = "Ccosto";
  ASSERT_EQ(PDR.add(), 0);
  for (const char* centre : {"A", "B"}) {
    PDRI.clear();
    PDRI.PROCESO = "CENTROS";
    PDRI.TP_FACTOR = "P";
    PDRI.DATO = centre;
    ASSERT_EQ(PDRI.add(), 0);
  }
  for (int run = 0; run < 6; ++run) {
    const Case c = randomCase(random);
    const bool wholeUnits = run % 2 == 1;
    const double splitRate = std::uniform_int_distribution<int>(1, 9999)(random) / 100.0;
    const std::string key = "C" + std::to_string(run);
    setting("DFR:RoundDFR", wholeUnits ? "1" : "0");
    ASSERT_EQ(WDUM.sql(fmt::format("UPDATE TRFI SET VALOR = {} WHERE ITEM = 1", c.lineRate)), 0);
    ASSERT_EQ(WDUM.sql(fmt::format("UPDATE TRFI SET VALOR = {} WHERE ITEM = 2", 100 - c.lineRate)),
              0);
    ASSERT_EQ(WDUM.sql(fmt::format("UPDATE PDRI SET VALOR = {} WHERE DATO = 'A'", splitRate)), 0);
    ASSERT_EQ(WDUM.sql(fmt::format("UPDATE PDRI SET VALOR = {} WHERE DATO = 'B'", 100 - splitRate)),
              0);
    charge(key, c);
    kerv::deferred::GDFR_Group g;
    g.VALOR = c.amount();
    g.REQUEST = 2;
    g.TRANSACCION = "PRUEBA";
    g.CNSDFR = key;
    g.F_INICIAL = c.start;
    g.F_FINAL = c.end;
    g.AMORTIZACION = c.months;
    g.IND_CONVENIO = "N";
    auto creation = user_.start([g]() mutable {
      kerv::deferred::FN_CREARDFR(g);
      return 0;
    });
    std::vector<std::string> said;
    for (user_.settle(); user_.messagePending(); user_.settle()) {
      said.push_back(user_.expectMessage().text);
      user_.answer(ui::OK);
    }
    user_.waitReturn(creation);
    const std::string name =
        c.name() + fmt::format(", centre A {} %", splitRate) + (wholeUnits ? ", whole units" : "");
    ASSERT_EQ(said, std::vector<std::string>{"Proceso Realizado "}) << name;
    std::map<std::string, long> sum = sums(key);  // a missing key reads 0
    EXPECT_EQ(sum["DB"], c.cents) << name;
    const double line = c.cents * c.lineRate / 100;
    EXPECT_NEAR(sum["DB A"] + sum["DB B"], line, c.months * 5 + 1) << name;
    // Each month's row of A is rounded on its own: to the unit, or to the cent.
    EXPECT_NEAR(sum["DB A"], line * splitRate / 100, c.months * (wholeUnits ? 100 : 5) + 1) << name;
  }
  EXPECT_EQ(postEverything(), 0);
}

KERV_DB_TEST_SUITE(DeferredBalanceTest);

}  // namespace
}  // namespace kerv::test::deferred
