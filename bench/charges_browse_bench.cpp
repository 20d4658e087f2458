// The deferred-charges browse over a company with many charges: the time to open it and to walk
// to its last page as a user does, page after page. Each page must cost the same whatever the
// pages before it, so the time per page stays flat from 10,000 to 100,000 charges.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_books.h"
#include "core/library.h"
#include "deferred/brw_dfr.h"
#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"

namespace {

using namespace zunel;
using kerv::bench::check;

void seedCharges(long n) {
  auto& db = kerv::data::connection();
  check(db.exec("BEGIN") ? 0 : 90, "begin");
  constexpr long kBatch = 500;
  for (long first = 0; first < n; first += kBatch) {
    std::string sql =
        "INSERT INTO DFR (CNSDFR, COMPANIA, IDTERCERO, N_FACTURA, TRANSACCION, V_DIFERIDO, "
        "VR_TOTAL, ACUM_DIFER, TIPO_CAL, AMORTIZACION) VALUES ";
    for (long i = first; i < std::min(n, first + kBatch); ++i) {
      const std::string k = std::to_string(1000000 + i);
      sql += std::string(i == first ? "" : ", ") + "('0100120310101" + k + "', '01', 'T" +
             std::to_string(i % 997) + "', 'F-" + k + "', 'SEGUROS', 1200, 1200, " +
             (i % 10 == 0 ? "1200" : "0") + ", 'C', 12)";
    }
    check(WDUM.sql(sql), "charges");
  }
  check(db.exec("COMMIT") ? 0 : 90, "commit");
  // Statistics, as a database in use has: without them SQLite reads a page through the
  // company's index and sorts all its charges for every page.
  check(db.exec("ANALYZE") ? 0 : 90, "analyze");
}

void grantBrowse() {
  VKDER.clear();
  VKDER.IDUSUARIO = "BENCH";
  VKDER.APLICACION = "KERV";
  VKDER.PROCESO = "Kerv:BrwDFR";
  VKDER.PERMITIDO = 1;
  VKDER.A_ADI = VKDER.A_MOD = VKDER.A_BOR = 1;
  check(VKDER.add(), "right");
}

void BM_ChargesBrowseToTheLastPage(benchmark::State& state) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      "charges-browse",
      {&DFR_Record::def(), &DFRP_Record::def(), &DFRI_Record::def(), &PRO_Record::def(),
       &TRF_Record::def(), &IPF_Record::def(), &CUGH_Record::def(), &VSV_Record::def(),
       &WDUM_Record::def(), &WQBS_Record::def(), &VKUSR_Record::def(), &VKDER_Record::def(),
       &VKSCC_Record::def(), &VKAYU_Record::def()});
  seedCharges(n);
  kerv::core::DestructLibraryData();
  kerv::core::ConstructLibraryData();
  kerv::bench::setGlobals("DF");
  VEK::USUARIO = "BENCH";
  VEK::APLICACION = "KERV";
  grantBrowse();
  double openSeconds = 0, walkSeconds = 0;
  std::size_t pages = 0, rows = 0;
  for (auto _ : state) {
    kerv::headless::ScriptedUser user;
    const auto start = std::chrono::steady_clock::now();
    auto run = user.start([] {
      kerv::deferred::KERV_BRWDFR();
      return 0;
    });
    user.waitWindow("Diferidos");
    const auto opened = std::chrono::steady_clock::now();
    pages = 1;
    for (std::size_t shown = 0; user.rowCount("?BROWSE:1") != shown; ++pages) {
      shown = user.rowCount("?BROWSE:1");
      user.selectRow("?BROWSE:1", shown);
    }
    const auto walked = std::chrono::steady_clock::now();
    rows = user.rowCount("?BROWSE:1");
    user.close();
    user.waitReturn(run);
    openSeconds = std::chrono::duration<double>(opened - start).count();
    walkSeconds = std::chrono::duration<double>(walked - opened).count();
  }
  if (rows != static_cast<std::size_t>(n - n / 10)) state.SkipWithError("rows missing");
  state.counters["open_ms"] = openSeconds * 1e3;
  state.counters["to_last_page_s"] = walkSeconds;
  state.counters["ms_per_page"] = walkSeconds * 1e3 / static_cast<double>(pages);
}

}  // namespace

BENCHMARK(BM_ChargesBrowseToTheLastPage)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
