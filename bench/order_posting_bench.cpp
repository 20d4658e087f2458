// The order posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and
// 100,000 payment orders, each of two lines with one imputation each, through a payment form
// whose policy gives four ledger entries. After each run the fair baseline writes the same
// rows per order (number, header, lines, balances, marks) by a bare loop, one commit per order
// as the engine. Counters: us_per_order, baseline_us_per_order and fair_ratio. The posting
// runs without windows: the engine is called as the report calls it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "posting/order_posting.h"

namespace {

using namespace zunel;
using kerv::Date;
namespace posting = kerv::posting;

using kerv::bench::check;
using kerv::bench::kCompany;

std::string orderKey(long i) { return "O" + std::to_string(i); }
std::string invoice(long i, int line) {
  return "F" + std::to_string(i) + "-" + std::to_string(line);
}

void addBooks() {
  kerv::bench::addVoucherTypeAndDimensions("CE", {"TERCERO", "CCOSTO", "UBICACION"});
  VCF.clear();
  VCF.CLASE = "P";
  VCF.CBTE_CIG = "CE";
  VCF.NUM_X_CBTE = "1";
  check(VCF.add(), "VCF");
  FPF.clear();
  FPF.FORMAPAGO = "TRANSF";
  FPF.DESCRIPCION = "Transferencia";
  FPF.EGRESOBCO = "T";
  FPF.POLCONTABLE = "PAGOBCO";
  check(FPF.add(), "FPF");
  kerv::bench::addPolicy("PAGOBCO", "CIGH",
                         {{"220505", "DB", 100},
                          {"111005", "CR", 100, "BCT"},
                          {"513525", "DB", 10},
                          {"111005", "CR", 10, "BCT"}});
}

// N paid payment orders of two lines each, in one transaction.
void addOrders(long n, Date date, posting::OrderQueue& queue) {
  check(kerv::data::logout(1, {"CIG", "CIGD", "CIGH", "FCT", "FCTI"}), "logout");
  for (long i = 1; i <= n; ++i) {
    CIG.clear();
    CIG.COMPANIA = kCompany;
    CIG.CNSCIG = orderKey(i);
    CIG.CLASE = "P";
    CIG.N_CBTE = "CB" + std::to_string(i);
    CIG.N_ORDEN = std::to_string(i);
    CIG.IDTERCERO = "P1";
    CIG.FECHA = date;
    CIG.ORIGEN = "CF";
    CIG.VALOR = 3000;
    check(CIG.add(), "CIG");
    for (int line = 1; line <= 2; ++line) {
      const std::string commitment = orderKey(i) + "-" + std::to_string(line);
      FCT.clear();
      FCT.CNSFCT = commitment;
      FCT.COMPANIA = kCompany;
      FCT.N_FACTURA = invoice(i, line);
      FCT.MONEDA = "COP";
      check(FCT.add(), "FCT");
      FCTI.clear();
      FCTI.CNSFCT = commitment;
      FCTI.N_CUOTA = 1;
      FCTI.IMPUTACION = "SERVICIOS";
      FCTI.VR_TOTAL = 1000.0 * line;
      FCTI.CCOSTO = "ADM";
      check(FCTI.add(), "FCTI");
      CIGD.clear();
      CIGD.CNSCIG = orderKey(i);
      CIGD.CNSFCT = commitment;
      CIGD.N_FACTURA = invoice(i, line);
      CIGD.FORMAPAGO = "TRANSF";
      CIGD.VALOR = 1000.0 * line;
      CIGD.ESTADO = "2";
      check(CIGD.add(), "CIGD");
      CIGH.clear();
      CIGH.CNSCIG = orderKey(i);
      CIGH.CNSFCT = commitment;
      CIGH.N_CUOTA = 1;
      CIGH.IMPUTACION = "SERVICIOS";
      CIGH.VALOR = 1000.0 * line;
      check(CIGH.add(), "CIGH");
    }
    queue.clear();
    queue.COMPANIA = kCompany;
    queue.CNSCIG = orderKey(i);
    queue.N_CBTE = CIG.N_CBTE;
    queue.N_ORDEN = CIG.N_ORDEN;
    queue.IDTERCERO = "P1";
    queue.ESTADO = "N";
    queue.FECHA = date;
    queue.add();
  }
  check(kerv::data::commit(), "commit");
}

// What the posting writes for order i, written by the fair baseline: the header, the five lines
// and their balances, the order's accounting period and the mark on its lines.
kerv::bench::BaselineDocument baselineOrder(long i) {
  const std::string order = orderKey(i);
  return {"B" + order,
          {{"220505", "DB", 1000, "P1"},
           {"220505", "DB", 2000, "P1"},
           {"111005", "CR", 3300},
           {"513525", "DB", 100, "", "ADM"},
           {"513525", "DB", 200, "", "ADM"}},
          {{"UPDATE CIG SET ANOCNT = ?, MESCNT = ? WHERE CIG.CNSCIG = ?", {"2031", "03", order}},
           {"UPDATE CIGD SET MCPCNS = ?, NROASIENTO = ? WHERE CIGD.CNSCIG = ? AND CIGD.MCPCNS = ?",
            {order, "B" + order, order, order}}}};
}

void BM_OrderPosting(benchmark::State& state) {
  const long n = state.range(0);
  const Date date = kerv::makeDate(3, 10, 2031);
  kerv::bench::BenchDatabase database(
      "order",
      {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
       &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
       &FPF_Record::def(),  &BCT_Record::def(),  &IPF_Record::def(),  &TRF_Record::def(),
       &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(), &CUED_Record::def(),
       &CIG_Record::def(),  &CIGD_Record::def(), &CIGH_Record::def(), &CIGT_Record::def(),
       &FCT_Record::def(),  &FCTI_Record::def(), &MCP_Record::def(),  &MCH_Record::def(),
       &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def(), &PLSEL_Record::def()});
  kerv::bench::setGlobals("CE");
  addBooks();
  posting::OrderQueue orders;
  addOrders(n, date, orders);
  posting::PostingListener quiet;
  kerv::bench::RunCost engine;
  for (auto _ : state) {
    const kerv::bench::CostMeter meter;
    const posting::PostingOutcome outcome = posting::RunOrderPosting("C", orders, quiet);
    engine = meter.cost();
    if (outcome.vouchersCommitted != n) state.SkipWithError("not every order was posted");
  }
  const kerv::bench::RunCost baseline = kerv::bench::fairBaseline(
      n, {"MCP", "MCH", "SAC", "CIG", "CIGT", "CIGD", "CIGH", "FCTI", "CBT", "CBTN"}, "CE", date,
      baselineOrder);
  kerv::bench::reportAgainstBaseline(state, "order", n, engine, baseline);
}

BENCHMARK(BM_OrderPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
