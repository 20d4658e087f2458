// The commitment posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and
// 100,000 financial commitments, each of two own items and one retention item, through an
// imputation whose policy gives two ledger entries. Counters: the time per commitment of the
// line building and of the voucher writing (one unit of work per commitment), of the whole
// posting (us_per_commitment), of the fair baseline that writes the same rows per commitment
// by a bare loop with the same commits (baseline_us_per_commitment), and their fair_ratio. The
// engine runs without windows, as the report calls it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "posting/commitment_lines.h"
#include "posting/commitment_posting.h"

namespace {

using namespace zunel;
namespace posting = kerv::posting;

using kerv::bench::check;
using kerv::bench::kCompany;

std::string commitmentKey(long i) { return "C" + std::to_string(i); }

void addBooks() {
  kerv::bench::addVoucherTypeAndDimensions("CP", {"TERCERO", "CCOSTO", "SUBGRUPO"});
  IPF.clear();
  IPF.COMPANIA = kCompany;
  IPF.IMPUTACION = "SERVICIOS";
  IPF.DESCRIPCION = "Servicios";
  IPF.POLCONTABLE = "CXPGASTO";
  check(IPF.add(), "IPF");
  kerv::bench::addPolicy("CXPGASTO", "FCTI", {{"513525", "DB", 100}, {"220505", "CR", 100}});
}

// N commitments with two own items (on two cost centres) and a retention item, in one
// transaction; their keys.
std::vector<std::string> addCommitments(long n) {
  std::vector<std::string> keys;
  check(kerv::data::logout(1, {"FCT", "FCTI"}), "logout");
  for (long i = 1; i <= n; ++i) {
    FCT.clear();
    FCT.CNSFCT = commitmentKey(i);
    FCT.COMPANIA = kCompany;
    FCT.CLASE = "P";
    FCT.IDTERCERO = "P1";
    FCT.N_FACTURA = "FV" + std::to_string(i);
    FCT.F_FACTURA = kerv::makeDate(3, 5, 2031);
    check(FCT.add(), "FCT");
    for (std::int16_t item = 1; item <= 3; ++item) {
      FCTI.clear();
      FCTI.CNSFCT = FCT.CNSFCT;
      FCTI.N_CUOTA = item;
      FCTI.IMPUTACION = "SERVICIOS";
      FCTI.VR_TOTAL = 100.0 * item;
      FCTI.CCOSTO = item == 1 ? "ADM" : "VEN";
      FCTI.N_NOTA = item == 3 ? "R" : "";
      check(FCTI.add(), "FCTI");
    }
    keys.push_back(FCT.CNSFCT.clip());
  }
  check(kerv::data::commit(), "commit");
  return keys;
}

// What the posting writes for commitment i, written by the fair baseline: the header, its
// three lines and their balances, the marks on its three items and its posting state.
kerv::bench::BaselineDocument baselineCommitment(long i) {
  const std::string key = commitmentKey(i);
  kerv::bench::BaselineDocument doc{"B" + key,
                                    {{"513525", "DB", 100, "", "ADM"},
                                     {"513525", "DB", 200, "", "VEN"},
                                     {"220505", "CR", 300, "P1"}},
                                    {}};
  for (const char* item : {"1", "2", "3"}) {
    doc.marks.push_back(
        {"UPDATE FCTI SET MCPCNS = ? WHERE FCTI.CNSFCT = ? AND FCTI.N_CUOTA = ?"
         " AND (FCTI.MCPCNS = ? OR FCTI.MCPCNS = ?)",
         {key, key, item, "", key}});
  }
  doc.marks.push_back({"UPDATE FCT SET EST_CONTAB = ?, ANOCNT = ?, MESCNT = ? WHERE FCT.CNSFCT = ?",
                       {"C", "2031", "03", key}});
  return doc;
}

void BM_CommitmentPosting(benchmark::State& state) {
  const long n = state.range(0);
  kerv::bench::BenchDatabase database(
      "commitment",
      {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &CFTP_Record::def(),
       &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
       &IPF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
       &CUED_Record::def(), &FCT_Record::def(),  &FCTI_Record::def(), &DFR_Record::def(),
       &MCP_Record::def(),  &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(),
       &WDUM_Record::def(), &PLSEL_Record::def()});
  kerv::bench::setGlobals("CP");
  addBooks();
  const std::vector<std::string> keys = addCommitments(n);
  kerv::bench::RunCost engine;
  for (auto _ : state) {
    const kerv::bench::CostMeter meter;
    posting::CommitmentRun run(posting::CommitmentRunSettings{});
    const posting::PostingOutcome outcome = posting::RunCommitmentPages(run, keys);
    engine = meter.cost();
    if (outcome.vouchersCommitted != n) state.SkipWithError("not every commitment was posted");
  }
  const kerv::bench::RunCost baseline =
      kerv::bench::fairBaseline(n, {"MCP", "MCH", "SAC", "FCT", "FCTI", "DFR", "CBT", "CBTN"}, "CP",
                                kerv::makeDate(3, 5, 2031), baselineCommitment);
  kerv::bench::reportAgainstBaseline(state, "commitment", n, engine, baseline);
}

BENCHMARK(BM_CommitmentPosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
