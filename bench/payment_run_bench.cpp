// The payment run (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000 and 10,000 queued
// payment orders of two authorized lines each, paid through a form of kind 'O': per order its
// checks and policy, one unit (number from PCIG, lines paid, movement issued) and its document
// through a Word template outside OLE mode, which works out the merge and prints nothing.
// Counter: us_per_order, which stays flat from 1,000 to 10,000 orders.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "payments/payment_vouchers.h"
#include "payments/print_policies.h"
#include "platform/data/transaction.h"

namespace {

using namespace zunel;
using kerv::bench::check;
using kerv::bench::kCompany;

std::string templateFolder() {
  return (std::filesystem::temp_directory_path() / "kerv-payment-bench").string() + "/";
}

void addBooks() {
  std::filesystem::create_directories(templateFolder());
  std::ofstream(templateFolder() + "PAGO.DOC") << "plantilla";
  PLT.clear();
  PLT.POLITICA = "PAGO";
  PLT.POR_ORDEN = 1;
  PLT.CARPETA = templateFolder();
  PLT.PLANTILLA = "PAGO";
  check(PLT.add(), "PLT");
  PLX.clear();
  PLX.POLITICA = "PAGO";
  PLX.CNS = 1;
  PLX.ETIQUETA = "VALORLETRAS";
  check(PLX.add(), "PLX");
  GCSP.clear();
  GCSP.PREFIJO = "PCIG";
  check(GCSP.add(), "GCSP");
  FPF.clear();
  FPF.FORMAPAGO = "EFECTIVO";
  FPF.EGRESOBCO = "O";
  FPF.FMTCBTE = "PAGO";
  check(FPF.add(), "FPF");
  PRO.clear();
  PRO.IDTERCERO = "P1";
  check(PRO.add(), "PRO");
}

// N authorized orders of two lines, each with its bank movement, in one transaction.
std::vector<GLO::QGCIG_Record> addOrders(long n) {
  std::vector<GLO::QGCIG_Record> queued;
  check(kerv::data::logout(1, {"CIG", "CIGD", "MBC"}), "logout");
  for (long i = 1; i <= n; ++i) {
    const std::string key = "O" + std::to_string(i);
    CIG.clear();
    CIG.COMPANIA = kCompany;
    CIG.CNSCIG = key;
    CIG.CLASE = "P";
    CIG.N_ORDEN = std::to_string(i);
    CIG.IDTERCERO = "P1";
    CIG.ORIGEN = "CF";
    CIG.VALOR = 3000;
    check(CIG.add(), "CIG");
    for (int line = 1; line <= 2; ++line) {
      CIGD.clear();
      CIGD.CNSCIG = key;
      CIGD.CNSFCT = key + "-" + std::to_string(line);
      CIGD.FORMAPAGO = "EFECTIVO";
      CIGD.VALOR = 1000.0 * line;
      CIGD.ESTADO = "1";
      CIGD.TABLA = "MBC";
      CIGD.TABLACNS = "M" + key;
      check(CIGD.add(), "CIGD");
    }
    MBC.clear();
    MBC.CNSMBC = "M" + key;
    MBC.TABLA = "CIGD";
    MBC.TABLACNS = key;
    check(MBC.add(), "MBC");
    GLO::QGCIG_Record entry;
    entry.CNSCIG = key;
    entry.ESTADO = "N";
    queued.push_back(entry);
  }
  check(kerv::data::commit(), "commit");
  return queued;
}

void BM_PaymentRun(benchmark::State& state) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      "payment", {&VSV_Record::def(), &PRO_Record::def(), &FPF_Record::def(), &BCO_Record::def(),
                  &BCU_Record::def(), &CIG_Record::def(), &CIGD_Record::def(), &MBC_Record::def(),
                  &PLT_Record::def(), &PLX_Record::def(), &GCSP_Record::def(), &GCSS_Record::def(),
                  &WQBS_Record::def(), &WDUM_Record::def()});
  kerv::bench::setGlobals("CE");
  addBooks();
  const std::vector<GLO::QGCIG_Record> queued = addOrders(n);
  double seconds = 0;
  for (auto _ : state) {
    zunel::SelectedOrdersHandOver handOver(queued);
    GLO::STRING99 = "0";
    kerv::payments::PolicyPrint print({});
    const auto start = std::chrono::steady_clock::now();
    const kerv::payments::PaymentRunOutcome outcome = kerv::payments::PrintOrderVouchers(print);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (outcome.paid != n) state.SkipWithError("not every order was paid");
  }
  state.counters["us_per_order"] = seconds * 1e6 / static_cast<double>(n);
  std::filesystem::remove_all(templateFolder());
}

BENCHMARK(BM_PaymentRun)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
