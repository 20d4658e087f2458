// The posting of deferred-charge instalments (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for
// 1,000, 10,000 and 100,000 items of March 2031, ten items to a posted charge, each item its own
// voucher by a policy of two ledger entries. After each run the fair baseline writes the same
// rows per item (number, header, two lines, their balances, the item's mark) by a bare loop,
// one commit per item as the engine. Counters: us_per_instalment, baseline_us_per_instalment
// and fair_ratio. The engine runs without windows, as the report calls it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_books.h"
#include "deferred_posting/instalment_posting.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"

namespace {

using namespace zunel;
namespace deferred_posting = kerv::deferred_posting;

using kerv::bench::check;
using kerv::bench::kCompany;

constexpr long kItemsPerCharge = 10;

std::string chargeKey(long charge) { return "D" + std::to_string(charge); }

void addBooks() {
  kerv::bench::addVoucherTypeAndDimensions("DI", {"TERCERO", "CCOSTO", "SUBGRUPO"});
  VCF.clear();
  VCF.CLASE = "D";
  VCF.CBTE_CUOTA = "DI";
  VCF.NUM_X_CBTE = "1";
  check(VCF.add(), "VCF");
  CPD.clear();
  CPD.COMPANIA = kCompany;
  CPD.CONCEPTO = "AMORT";
  CPD.DESCRIPCION = "Amortizacion";
  CPD.POLCONTABLE = "AMORTIZA";
  check(CPD.add(), "CPD");
  kerv::bench::addPolicy("AMORTIZA", "DFRI", {{"513525", "DB", 100}, {"220505", "CR", 100}});
}

// N items of March 2031 on posted charges of ten items each, in one transaction.
void addItems(long n, kerv::Date date) {
  check(kerv::data::logout(1, {"DFR", "DFRI"}), "logout");
  for (long i = 0; i < n; ++i) {
    const long charge = i / kItemsPerCharge + 1;
    if (i % kItemsPerCharge == 0) {
      DFR.clear();
      DFR.CNSDFR = chargeKey(charge);
      DFR.COMPANIA = kCompany;
      DFR.IDTERCERO = "P1";
      DFR.N_FACTURA = "FD-" + std::to_string(charge);
      DFR.V_DIFERIDO = 1000;
      DFR.MONEDA = "COP";
      DFR.MCPCNS = "V" + std::to_string(charge);
      check(DFR.add(), "DFR");
    }
    DFRI.clear();
    DFRI.CNSDFR = chargeKey(charge);
    DFRI.N_CUOTA = static_cast<std::int16_t>(i % kItemsPerCharge + 1);
    DFRI.CPTODFR = "AMORT";
    DFRI.VR_TOTAL = 100;
    DFRI.F_CONTAB = date;
    DFRI.CCOSTO = "ADM";
    check(DFRI.add(), "DFRI");
  }
  check(kerv::data::commit(), "commit");
}

// What the posting writes for item i (from 1), written by the fair baseline.
kerv::bench::BaselineDocument baselineItem(long i) {
  const long charge = (i - 1) / kItemsPerCharge + 1;
  const std::string number = std::to_string((i - 1) % kItemsPerCharge + 1);
  return {"B" + std::to_string(i),
          {{"513525", "DB", 100, "", "ADM"}, {"220505", "CR", 100, "P1"}},
          {{"UPDATE DFRI SET MCPCNS = ? WHERE DFRI.CNSDFR = ? AND DFRI.CNSDFRP = ? AND "
            "DFRI.N_CUOTA = " +
                number + " AND DFRI.MCPCNS = ?",
            {"B" + std::to_string(i), chargeKey(charge), "", "V"}}}};
}

void BM_InstalmentPosting(benchmark::State& state) {
  const long n = state.range(0);
  const kerv::Date date = kerv::makeDate(3, 31, 2031);
  kerv::bench::BenchDatabase database(
      "instalment",
      {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
       &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
       &CPD_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
       &CUED_Record::def(), &DFR_Record::def(),  &DFRI_Record::def(), &MCP_Record::def(),
       &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def()});
  kerv::bench::setGlobals("DI");
  GLO::CLASE = "D";
  GLO::MODONUM = "Automatico";
  GLO::NRODOCTO = "Automatico";
  addBooks();
  addItems(n, date);
  deferred_posting::DeferredRunListener quiet;
  kerv::bench::RunCost engine;
  for (auto _ : state) {
    const kerv::bench::CostMeter meter;
    const deferred_posting::DeferredOutcome outcome =
        deferred_posting::RunInstalmentPosting(true, quiet);
    engine = meter.cost();
    if (outcome.vouchersCommitted != n) state.SkipWithError("not every item was posted");
  }
  const kerv::bench::RunCost baseline = kerv::bench::fairBaseline(
      n, {"SAC", "MCP", "MCH", "CBT", "CBTN", "DFRI"}, "DI", date, baselineItem);
  kerv::bench::reportAgainstBaseline(state, "instalment", n, engine, baseline);
}

BENCHMARK(BM_InstalmentPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
