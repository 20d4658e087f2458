// The note posting (SQLite, or PostgreSQL with KERV_BENCH_PG_URL) for 1,000, 10,000 and
// 100,000 credit notes of a supplier, each of two lines on one invoice through an imputation
// whose policy gives two ledger entries. After each run the fair baseline writes the same rows
// per note (number, header, lines, balances, marks) by a bare loop, one commit per note as the
// engine. Counters: us_per_note, baseline_us_per_note and fair_ratio. The engine runs without
// windows, as the report calls it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_books.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "posting/note_posting.h"

namespace {

using namespace zunel;
namespace posting = kerv::posting;

using kerv::bench::check;
using kerv::bench::kCompany;

std::string noteKey(long i) { return "N" + std::to_string(i); }

void addBooks() {
  kerv::bench::addVoucherTypeAndDimensions("ND", {"TERCERO", "CCOSTO", "SUBGRUPO"});
  VCF.clear();
  VCF.CLASE = "P";
  VCF.CBTE_NDC = "ND";
  VCF.NUM_X_CBTE = "1";
  check(VCF.add(), "VCF");
  IPF.clear();
  IPF.COMPANIA = kCompany;
  IPF.IMPUTACION = "NOTACR";
  IPF.DESCRIPCION = "Nota credito";
  IPF.POLCONTABLE = "NOTA";
  check(IPF.add(), "IPF");
  kerv::bench::addPolicy("NOTA", "NDCH", {{"220505", "DB", 100}, {"111005", "CR", 100}});
}

// N notes of two lines each, in one transaction, and the list the window hands over.
void addNotes(long n, kerv::Date date, posting::NoteQueue& list) {
  check(kerv::data::logout(1, {"NDC", "NDCH"}), "logout");
  for (long i = 1; i <= n; ++i) {
    NDC.clear();
    NDC.NDCCNS = noteKey(i);
    NDC.COMPANIA = kCompany;
    NDC.CLASE = "P";
    NDC.N_NOTA = std::to_string(i);
    NDC.CLASENOTA = "C";
    NDC.IDTERCERO = "P1";
    NDC.FECHA = date;
    NDC.ANO = "2031";
    NDC.MES = "03";
    check(NDC.add(), "NDC");
    for (double value : {200.0, 50.0}) {
      NDCH.clear();
      NDCH.NDCCNS = NDC.NDCCNS;
      NDCH.N_FACTURA = "FV-" + std::to_string(i);
      NDCH.VALOR = value;
      NDCH.IMPUTACION = "NOTACR";
      NDCH.MONEDA = "COP";
      NDCH.N_CUOTA = 1;
      check(NDCH.add(), "NDCH");
    }
    list.clear();
    list.NDCCNS = NDC.NDCCNS;
    list.N_NOTA = NDC.N_NOTA;
    list.IDTERCERO = "P1";
    list.add();
  }
  check(kerv::data::commit(), "commit");
}

// What the posting writes for note i, written by the fair baseline: the header, its two lines
// and their balances, the mark on its lines and its posting state.
kerv::bench::BaselineDocument baselineNote(long i) {
  const std::string key = noteKey(i);
  return {
      "B" + key,
      {{"220505", "DB", 250, "P1"}, {"111005", "CR", 250}},
      {{"UPDATE NDCH SET MCPCNS = ? WHERE NDCH.NDCCNS = ? AND NDCH.MCPCNS = ?", {key, key, key}},
       {"UPDATE NDC SET EST_CONTAB = ?, ANOCNT = ?, MESCNT = ? WHERE NDC.NDCCNS = ?",
        {"C", "2031", "03", key}}}};
}

void BM_NotePosting(benchmark::State& state) {
  const long n = state.range(0);
  const kerv::Date date = kerv::makeDate(3, 7, 2031);
  kerv::bench::BenchDatabase database(
      "note", {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
               &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
               &IPF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
               &CUED_Record::def(), &NDC_Record::def(),  &NDCH_Record::def(), &MCP_Record::def(),
               &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def(),
               &PLSEL_Record::def()});
  kerv::bench::setGlobals("ND");
  addBooks();
  posting::NoteQueue notes;
  addNotes(n, date, notes);
  posting::PostingListener quiet;
  kerv::bench::RunCost engine;
  for (auto _ : state) {
    const kerv::bench::CostMeter meter;
    const posting::PostingOutcome outcome = posting::RunNotePosting("C", notes, quiet);
    engine = meter.cost();
    if (outcome.vouchersCommitted != n) state.SkipWithError("not every note was posted");
  }
  const kerv::bench::RunCost baseline = kerv::bench::fairBaseline(
      n, {"SAC", "MCP", "MCH", "CBT", "CBTN", "NDC", "NDCH"}, "ND", date, baselineNote);
  kerv::bench::reportAgainstBaseline(state, "note", n, engine, baseline);
}

BENCHMARK(BM_NotePosting)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
