// The ledger tools on SQLite (or KERV_BENCH_PG_URL): the inflation adjustment of N adjustable
// accounts in one run (two lines and two balance updates per account, one voucher), and the
// statement of account over N documents of N / 10 third parties. Counters: the time per
// account and per document, which should stay flat as N grows tenfold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_books.h"
#include "core/process_log.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "platform/types/date.h"
#include "tools/inflation_adjustment.h"
#include "tools/statement_of_account.h"

namespace {

using namespace zunel;
using kerv::bench::check;

// Adding 1000000 keeps the number at seven digits, so keys of one prefix sort as text in the order
// of i, up to i = 8999999: code("15", 7) gives "151000007".
std::string code(const char* prefix, long i) { return prefix + std::to_string(1000000 + i); }

// A database in use has statistics of its tables; right after the load PostgreSQL has none
// until autovacuum comes by, and plans the joins of the statement for empty tables.
void analyze() {
  // Both loaders call this after their commit and before timing starts, so the statistics cover
  // the loaded rows. A failure throws, which keeps a run from being timed on plans made without
  // them.
  if (!kerv::data::connection().exec("ANALYZE"))
    throw std::runtime_error("ANALYZE: " + kerv::data::connection().lastMessage());
}

// Works inside the caller's transaction, whose logout has to name CUE. The adjustable value is 1
// for the N measured accounts and 0 for the two accounts they post against.
void addAccount(const std::string& account, std::int16_t adjustable) {
  CUE.clear();
  CUE.COMPANIA = kerv::bench::kCompany;
  CUE.CUENTA = account;
  CUE.NOMCUENTA = "Cuenta " + account;
  CUE.AJUSTE = adjustable;
  check(CUE.add(), "CUE");
}

void addAdjustmentBooks(long accounts) {
  check(kerv::data::logout(1, {"CPC", "CBT", "CUE", "CUAC", "CUAD", "SAC"}), "logout");
  // Both months carry the same PAAG, so the figures come out alike whichever of the two rows is
  // read.
  for (const char* month : {"02", "03"}) {
    CPC.clear();
    CPC.COMPANIA = kerv::bench::kCompany;
    CPC.ANO = "2031";
    CPC.MES = month;
    CPC.PAAG = 1.5;
    check(CPC.add(), "CPC");
  }
  CBT.clear();
  CBT.COMPANIA = kerv::bench::kCompany;
  CBT.COMPROBANTE = "AI";
  CBT.POR_MES = "0";
  check(CBT.add(), "CBT");
  // These two are shared: each CUAD row below points to 4705 and each CUAC row to 4710. With
  // AJUSTE 0 they stay out of the N that the counter divides by.
  addAccount("4705", 0);
  addAccount("4710", 0);
  for (long i = 0; i < accounts; ++i) {
    const std::string account = code("15", i);
    addAccount(account, 1);
    CUAD.clear();
    CUAD.COMPANIA = kerv::bench::kCompany;
    CUAD.CUENTA = account;
    CUAD.CUENTADB = "4705";
    check(CUAD.add(), "CUAD");
    CUAC.clear();
    CUAC.COMPANIA = kerv::bench::kCompany;
    CUAC.CUENTA = account;
    CUAC.CUENTACR = "4710";
    check(CUAC.add(), "CUAC");
    SAC.clear();
    SAC.COMPANIA = kerv::bench::kCompany;
    SAC.ANO = "2031";
    SAC.MES = "03";
    SAC.CUENTA = account;
    // Opening balances run from 1000 to 1096 and then repeat (i = 96 gives 1096, i = 97 gives
    // 1000), so they vary between accounts and none is zero.
    SAC.SALDOINICIAL = 1000 + static_cast<double>(i % 97);
    check(SAC.add(), "SAC");
  }
  check(kerv::data::commit(), "commit");
  analyze();
}

void BM_InflationAdjustment(benchmark::State& state) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      "adjustment",
      {&MCP_Record::def(), &MCH_Record::def(), &SAC_Record::def(), &CBT_Record::def(),
       &CBTN_Record::def(), &CPC_Record::def(), &CUE_Record::def(), &CUAC_Record::def(),
       &CUAD_Record::def(), &VCF_Record::def(), &VCT_Record::def(), &VSV_Record::def(),
       &WQBS_Record::def(), &WDUM_Record::def()});
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / "kerv-adjustment-bench" / "RRU.TXT";
  // The log gets a folder of its own, named before the run, so that the cleanup at the end can
  // remove the whole folder.
  kerv::core::setProcessLogName(log.string());
  addAdjustmentBooks(n);
  // These globals have to match the loaded rows: the company, year 2031 and month 03 of CPC and
  // SAC, and the voucher type AI of CBT.
  GLO::CIAUSR = kerv::bench::kCompany;
  GLO::IDSEDE = "001";
  GLO::USUARIO = "BENCH";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
  GLO::COMPROBANTE = "AI";
  GLO::MODONUM = "Automatico";
  GLO::F_I = kerv::makeDate(3, 31, 2031);
  double seconds = 0;
  // Loading the accounts counts in the time along with the run. The run posts to the books it
  // reads, so a second pass would start from changed balances; the registration therefore fixes
  // one iteration.
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    kerv::tools::AdjustmentAccounts accounts;
    kerv::tools::LoadAdjustmentAccounts(accounts);
    kerv::tools::AdjustmentRun run;
    if (!kerv::tools::RunAdjustment(accounts, run)) state.SkipWithError("the run failed");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Closed before the folder is removed, since Windows refuses to delete an open file.
  zunel::RRU.close();
  std::filesystem::remove_all(log.parent_path());
  // Seconds to microseconds per account: 0.5 s for 1000 accounts gives 500.
  state.counters["us_per_account"] = seconds * 1e6 / static_cast<double>(n);
}

// Per third party, of every ten documents: four invoices in the period and two before it, two
// orders paying the invoices before it (one in the period), and two credit notes.
void addStatementBooks(long documents) {
  check(kerv::data::logout(1, {"FCT", "CIG", "CIGD", "NDC", "PRO"}), "logout");
  // Whole division: N should be a multiple of ten, or fewer documents are written than the counter
  // divides by.
  const long parties = documents / 10;
  // One serial runs through all three kinds of document. The first party takes 1 to 4 for its
  // March invoices, then 5, 6, 7 and 8, 9, 10 for invoice, order and note; the next party starts
  // at 11.
  long serial = 0;
  auto invoice = [&](const std::string& party, kerv::Date date) {
    FCT.clear();
    FCT.CNSFCT = code("F", ++serial);
    FCT.COMPANIA = kerv::bench::kCompany;
    FCT.CLASE = "P";
    FCT.IDTERCERO = party;
    FCT.N_FACTURA = std::to_string(serial);
    FCT.F_FACTURA = date;
    FCT.VR_TOTAL = 1000;
    check(FCT.add(), "FCT");
    // The key is handed back because the next invoice clears the FCT buffer, and the order's
    // detail line still needs it.
    return FCT.CNSFCT.clip();
  };
  for (long p = 0; p < parties; ++p) {
    const std::string party = code("9", p);
    PRO.clear();
    PRO.IDTERCERO = party;
    PRO.RAZONSOCIAL = "Tercero " + party;
    check(PRO.add(), "PRO");
    // Dated 5, 10, 15 and 20 March, all inside the statement's period.
    for (int d = 1; d <= 4; ++d) invoice(party, kerv::makeDate(3, d * 5, 2031));
    for (int k = 0; k < 2; ++k) {
      const std::string paid = invoice(party, kerv::makeDate(2, 10 + k, 2031));
      CIG.clear();
      CIG.CNSCIG = code("O", ++serial);
      CIG.COMPANIA = kerv::bench::kCompany;
      CIG.CLASE = "P";
      CIG.IDTERCERO = party;
      // The first order falls on 20 February, before the period, and the second on 20 March,
      // inside it. Each pays 400 of an invoice of 1000, leaving 600 open. The notes below split
      // the same way, on the 25th.
      CIG.FECHA = kerv::makeDate(k == 0 ? 2 : 3, 20, 2031);
      CIG.VALOR = 400;
      CIG.N_CBTE = std::to_string(serial);
      check(CIG.add(), "CIG");
      CIGD.clear();
      CIGD.CNSCIG = CIG.CNSCIG;
      CIGD.CNSFCT = paid;
      CIGD.VALOR = 400;
      check(CIGD.add(), "CIGD");
      NDC.clear();
      NDC.NDCCNS = code("N", ++serial);
      NDC.COMPANIA = kerv::bench::kCompany;
      NDC.CLASE = "P";
      NDC.CLASENOTA = "C";
      NDC.IDTERCERO = party;
      NDC.FECHA = kerv::makeDate(k == 0 ? 2 : 3, 25, 2031);
      NDC.VALORT = 50;
      NDC.N_NOTA = std::to_string(serial);
      check(NDC.add(), "NDC");
    }
  }
  check(kerv::data::commit(), "commit");
  analyze();
}

void BM_StatementOfAccount(benchmark::State& state) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      "statement", {&FCT_Record::def(), &CIG_Record::def(), &CIGD_Record::def(), &NDC_Record::def(),
                    &PRO_Record::def(), &WDUM_Record::def()});
  addStatementBooks(n);
  GLO::CIAUSR = kerv::bench::kCompany;
  GLO::CLASE_NOM = "P";
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // The party codes start with "9", which sorts between "0" and "z", so the range takes in every
    // party loaded.
    const auto statements = kerv::tools::BuildStatement(
        {"0", "z", kerv::makeDate(3, 1, 2031), kerv::makeDate(3, 31, 2031)});
    // The loader wrote N / 10 parties, each with documents in March, so a different count means
    // the time was taken on incomplete work.
    if (statements.size() != static_cast<std::size_t>(n / 10))
      state.SkipWithError("not every third party was listed");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["us_per_document"] = seconds * 1e6 / static_cast<double>(n);
}

BENCHMARK(BM_InflationAdjustment)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
// The two sizes stand for 1000 and 10000 third parties of ten documents each.
BENCHMARK(BM_StatementOfAccount)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
