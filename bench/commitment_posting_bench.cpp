// The commitment posting on SQLite for 10,000 and 100,000 financial commitments, each of two
// own items and one retention item, through an imputation whose policy gives two ledger
// entries. Counters: the time per commitment of the line building and of the voucher writing
// (one unit of work per commitment), and of the whole posting. The engine runs without
// windows, as the report calls it. The time per commitment must not grow with the run:
// 100,000 commitments within 1.3 times the time per commitment of 10,000.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "platform/data/transaction.h"
#include "posting/commitment_lines.h"
#include "posting/commitment_posting.h"

namespace {

using namespace zunel;
namespace posting = kerv::posting;

constexpr const char* kCompany = "01";

void check(int code, const char* what) {
  if (code != 0)
    throw std::runtime_error(std::string(what) + ": " + kerv::data::lastError().driverMessage);
}

std::string commitmentKey(long i) { return "C" + std::to_string(i); }

// A fresh database file with the posting tables.
class BenchDatabase {
 public:
  BenchDatabase()
      : file_(std::filesystem::temp_directory_path() /
              ("kerv-commitment-bench-" + std::to_string(::getpid()) + ".db")) {
    remove();
    kerv::data::openDatabase(file_.string());
    check(kerv::data::createSchema(
              {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &CFTP_Record::def(),
               &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
               &IPF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
               &CUED_Record::def(), &FCT_Record::def(),  &FCTI_Record::def(), &DFR_Record::def(),
               &MCP_Record::def(),  &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(),
               &WDUM_Record::def(), &PLSEL_Record::def()}),
          "schema");
  }
  ~BenchDatabase() {
    kerv::data::closeThreadConnection();
    kerv::data::closeDatabase();
    remove();
  }

 private:
  void remove() {
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(file_.string() + suffix);
  }
  std::filesystem::path file_;
};

void addBooks() {
  CBT.clear();
  CBT.COMPANIA = kCompany;
  CBT.COMPROBANTE = "CP";
  CBT.POR_MES = "1";
  check(CBT.add(), "CBT");
  for (const char* dimension : {"TERCERO", "CCOSTO", "SUBGRUPO"}) {
    TRC.clear();
    TRC.COMPANIA = kCompany;
    TRC.INDICE = dimension;
    check(TRC.add(), "TRC");
  }
  CUI.clear();
  CUI.COMPANIA = kCompany;
  CUI.CUENTA = "220505";
  CUI.INDICE = "TERCERO";
  check(CUI.add(), "CUI");
  CUI.CUENTA = "513525";
  CUI.INDICE = "CCOSTO";
  check(CUI.add(), "CUI");
  PRO.clear();
  PRO.IDTERCERO = "P1";
  PRO.NIT = "800100200";
  PRO.RAZONSOCIAL = "Proveedor Uno S.A.S.";
  check(PRO.add(), "PRO");
  IPF.clear();
  IPF.COMPANIA = kCompany;
  IPF.IMPUTACION = "SERVICIOS";
  IPF.DESCRIPCION = "Servicios";
  IPF.POLCONTABLE = "CXPGASTO";
  check(IPF.add(), "IPF");
  CUPC.clear();
  CUPC.COMPANIA = kCompany;
  CUPC.POLCONTABLE = "CXPGASTO";
  check(CUPC.add(), "CUPC");
  CUTP.clear();
  CUTP.CNSCUTP = "CXPGASTO01";
  CUTP.COMPANIA = kCompany;
  CUTP.POLCONTABLE = "CXPGASTO";
  CUTP.TABLA = "FCTI";
  check(CUTP.add(), "CUTP");
  CUMA.clear();
  CUMA.CNSCUTP = "CXPGASTO01";
  CUMA.CNSCUMA = 1;
  check(CUMA.add(), "CUMA");
  int n = 0;
  for (auto [account, nature] : {std::pair{"513525", "DB"}, std::pair{"220505", "CR"}}) {
    CUED.clear();
    CUED.CNSCUTP = "CXPGASTO01";
    CUED.CNSCUMA = 1;
    CUED.CNSCUED = ++n;
    CUED.TIPO = "CON";
    CUED.CUENTA = account;
    CUED.NATURALEZA = nature;
    CUED.PORCENTAJE = 100;
    check(CUED.add(), "CUED");
  }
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

void setGlobals() {
  GLO::CIAUSR = kCompany;
  GLO::IDSEDE = "001";
  GLO::USUARIO = "BENCH";
  GLO::GRUPO = "CONT";
  GLO::CLASE_NOM = "P";
  GLO::CLASE = "P";
  GLO::COMPROBANTE = "CP";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CommitmentPosting(benchmark::State& state) {
  const long n = state.range(0);
  BenchDatabase database;
  setGlobals();
  addBooks();
  const std::vector<std::string> keys = addCommitments(n);
  double build = 0, write = 0;
  for (auto _ : state) {
    posting::CommitmentRun run(posting::CommitmentRunSettings{});
    auto start = std::chrono::steady_clock::now();
    run.BuildCommitmentLines(keys);
    build = since(start);
    start = std::chrono::steady_clock::now();
    const posting::CommitmentPostingOutcome outcome = posting::PostCommitmentRun(run);
    write = since(start);
    if (outcome.vouchersCommitted != n) state.SkipWithError("not every commitment was posted");
  }
  const double per = 1e6 / static_cast<double>(n);
  state.counters["build_us_per_commitment"] = build * per;
  state.counters["write_us_per_commitment"] = write * per;
  state.counters["us_per_commitment"] = (build + write) * per;
}

BENCHMARK(BM_CommitmentPosting)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
