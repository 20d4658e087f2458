// Bank transfer files of N payments of two transfer lines each, on SQLite: the PAB file (two
// passes over the payments) and the BBVA file, from the queue to the committed file.
// Counters: the time per payment, which should stay flat from 10,000 to 100,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_books.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "payments/bankfiles/bank_file.h"
#include "payments/bankfiles/bbva_file.h"
#include "payments/bankfiles/order_payments.h"
#include "payments/bankfiles/pab_file.h"
#include "payments/selected_orders.h"
#include "platform/data/transaction.h"

namespace {

using namespace zunel;
using kerv::bench::check;
namespace payments = kerv::payments;

// Two benchmarks share runFile, which creates a fresh database, fills it through addPayments and
// times a single pass from the selected orders to the committed file. addPayments writes the
// orders and their lines to tables, and it also fills the global queue GLO::QGCIG, which outlives
// each database. Each benchmark supplies only the writer as a lambda, while runFile owns the
// output file, the refusals and the success check. Loading ends before the clock starts, so its
// cost stays out of the counter.
constexpr int kPayees = 1000;

// The offset keeps the number seven digits wide up to i = 8,999,999, so keys sort as text in
// numeric order: 1 gives 01001ORD1000001.
std::string orderKey(long i) { return "01001ORD" + std::to_string(1000000 + i); }
// Orders beyond kPayees share payees: order 1000 wraps to payee 0, 9100000000.
std::string payeeId(long i) { return "9" + std::to_string(100000000 + i % kPayees); }

void addPayments(long n) {
  check(kerv::data::logout(1, {"CIG", "CIGD", "PRO", "BCO", "BCU", "FPF"}), "logout");
  for (auto [bank, code] : {std::pair{"0007", "1007"}, std::pair{"0013", "0013"}}) {
    BCO.clear();
    BCO.BANCO = bank;
    BCO.DESCRIPCION = "BANCO " + std::string(bank);
    BCO.CDGACH = code;
    check(BCO.add(), "BCO");
    BCU.clear();
    BCU.BANCO = bank;
    BCU.SUCURSAL = "0100";
    BCU.CDGACH = code;
    BCU.COD_ENT = "11001";
    check(BCU.add(), "BCU");
  }
  FPF.clear();
  FPF.FORMAPAGO = "TRANSF";
  FPF.EGRESOBCO = "T";
  check(FPF.add(), "FPF");
  for (long p = 0; p < kPayees; ++p) {
    PRO.clear();
    PRO.IDTERCERO = payeeId(p);
    PRO.RAZONSOCIAL = "Proveedor Número " + std::to_string(p) + " de Suministros S.A.S.";
    PRO.NIT = payeeId(p);
    PRO.DV = "3";
    PRO.TIPO_ID = "N";
    // Odd payees bank at 0007, the paying account's own bank, and even ones at 0013, so both cases
    // occur equally.
    PRO.BANCO = p % 2 ? "0007" : "0013";
    PRO.SUCURSAL = "0100";
    PRO.CUENTA = std::to_string(4000000000L + p);
    PRO.TIPO_CUE = "S";
    PRO.EMAIL = "pagos" + std::to_string(p) + "@proveedor.com.co";
    check(PRO.add(), "PRO");
  }
  // The queue is global, so without this a second run in the same process would still hold the
  // previous run's orders.
  GLO::QGCIG.free();
  for (long i = 1; i <= n; ++i) {
    CIG.clear();
    CIG.COMPANIA = "01";
    CIG.CNSCIG = orderKey(i);
    CIG.CLASE = "P";
    CIG.IDTERCERO = payeeId(i);
    CIG.VALOR = 3000.5;
    check(CIG.add(), "CIG");
    for (int line = 1; line <= 2; ++line) {
      CIGD.clear();
      CIGD.CNSCIG = orderKey(i);
      CIGD.CNSFCT = orderKey(i) + "-" + std::to_string(line);
      CIGD.N_FACTURA = "FV-" + std::to_string(i * 2 + line);
      CIGD.FORMAPAGO = "TRANSF";
      // Bank, branch and account must stay equal to the PayingAccount that runFile passes to
      // collectPayments.
      CIGD.BANCO = "0007";
      CIGD.SUCURSAL = "0300";
      CIGD.CTA_BCO = "03012345678";
      // Same account number as PRO.CUENTA of this order's payee, since both add i % kPayees to the
      // same base.
      CIGD.CTA_BCOT = std::to_string(4000000000L + i % kPayees);
      // The two lines add up to the order's 3000.5, and quarters are exact in binary, so the sum
      // has no rounding error.
      CIGD.VALOR = line == 1 ? 2000.25 : 1000.25;
      CIGD.ESTADO = "1";
      check(CIGD.add(), "CIGD");
    }
    GLO::QGCIG.clear();
    GLO::QGCIG.CNSCIG = orderKey(i);
    GLO::QGCIG.ESTADO = "N";
    GLO::QGCIG.add();
  }
  check(kerv::data::commit(), "commit");
}

// The writer receives the payments, the open file and the refusals to fill; it leaves the commit
// to runFile.
template <class Write>
void runFile(benchmark::State& state, const char* name, Write write) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      name, {&CIG_Record::def(), &CIGD_Record::def(), &CIGT_Record::def(), &PRO_Record::def(),
             &BCO_Record::def(), &BCU_Record::def(), &FPF_Record::def(), &BCT_Record::def(),
             &VSV_Record::def(), &WDUM_Record::def()});
  addPayments(n);
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string("kerv-") + name + ".txt")).string();
  const payments::PayingAccount paying{"0007", "0300", "03012345678"};
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const payments::CollectedPayments collected =
        payments::collectPayments(payments::readSelectedOrders(), &paying);
    payments::BankFile file(path, true);
    payments::PayeeRefusals refusals;
    write(collected.payments, file, refusals);
    // Any refusal fails the run before commit is tried. The record count is only a lower bound of
    // one per payment.
    if (!refusals.empty() || !file.commit() || file.records() < n)
      state.SkipWithError("the file was not written");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::filesystem::remove(path);
  // For example, 0.5 s over 10,000 payments gives 50.
  state.counters["us_per_payment"] = seconds * 1e6 / static_cast<double>(n);
}

void BM_PabFile(benchmark::State& state) {
  const kerv::Date date = kerv::makeDate(3, 10, 2031);
  // Capturing date by reference is sound because runFile calls the lambda before it returns.
  runFile(state, "pab", [&](const auto& paid, payments::BankFile& file, auto& refusals) {
    payments::writePabFile({"9001234567", "I", "225", "PROVEEDORE", "A", "03012345678", "D",
                            "Compañía Demostración S.A.S.", date, date},
                           paid, file, refusals);
  });
}

void BM_BbvaFile(benchmark::State& state) {
  const kerv::Date date = kerv::makeDate(3, 10, 2031);
  runFile(state, "bbva", [&](const auto& paid, payments::BankFile& file, auto& refusals) {
    payments::writeBbvaFile({.dispersion = date, .office = "0112"}, paid, file, refusals);
  });
}

// One iteration per size, because the data is loaded once per run and seconds keeps only the last
// pass.
BENCHMARK(BM_PabFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_BbvaFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
