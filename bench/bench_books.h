#pragma once
// What the posting benchmarks share: a scratch database with the tables a run needs (SQLite,
// or the PostgreSQL server of KERV_BENCH_PG_URL), the books a posting reads (voucher type,
// dimensions, a supplier, a policy), and the fair baseline: the rows a posting writes for one
// document, written by a bare loop with the same commits.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "platform/data/errors.h"
#include "platform/data/transaction.h"

namespace kerv::bench {

inline constexpr const char* kCompany = "01";

inline void check(int code, const char* what) {
  if (code != 0)
    throw std::runtime_error(std::string(what) + ": " + kerv::data::lastError().driverMessage);
}

// The PostgreSQL server the benchmarks run on instead of SQLite, if any.
inline std::string benchPostgresUrl() {
  const char* url = std::getenv("KERV_BENCH_PG_URL");
  return url ? url : "";
}

// A fresh database with the tables: a SQLite file removed at the end, or the PostgreSQL
// server's public schema emptied first.
class BenchDatabase {
 public:
  BenchDatabase(const std::string& name, const std::vector<const kerv::data::TableDef*>& tables)
      : file_(std::filesystem::temp_directory_path() /
              ("kerv-" + name + "-bench-" + std::to_string(::getpid()) + ".db")) {
    const std::string pg = benchPostgresUrl();
    if (pg.empty()) {
      remove();
      kerv::data::openDatabase(file_.string());
    } else {
      file_.clear();
      kerv::data::openDatabase(pg);
      if (!kerv::data::connection().exec("DROP SCHEMA public CASCADE; CREATE SCHEMA public"))
        throw std::runtime_error("schema: " + kerv::data::connection().lastMessage());
    }
    check(kerv::data::createSchema(tables), "schema");
  }
  ~BenchDatabase() {
    kerv::data::closeThreadConnection();
    kerv::data::closeDatabase();
    remove();
  }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

 private:
  void remove() {
    if (file_.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(file_.string() + suffix);
  }
  std::filesystem::path file_;
};

// The globals a posting window leaves: company, site, user, class "P", the voucher type and the
// period March 2031.
inline void setGlobals(const char* voucherType) {
  GLO::CIAUSR = kCompany;
  GLO::IDSEDE = "001";
  GLO::USUARIO = "BENCH";
  GLO::GRUPO = "CONT";
  GLO::CLASE_NOM = "P";
  GLO::CLASE = "P";
  GLO::COMPROBANTE = voucherType;
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
}

// A voucher type numbered per month, the dimensions of the company, and the two accounts that
// require one each (the supplier account its third party, the expense its cost centre).
inline void addVoucherTypeAndDimensions(const char* voucherType,
                                        std::initializer_list<const char*> dimensions) {
  using namespace zunel;
  CBT.clear();
  CBT.COMPANIA = kCompany;
  CBT.COMPROBANTE = voucherType;
  CBT.POR_MES = "1";
  check(CBT.add(), "CBT");
  for (const char* dimension : dimensions) {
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
}

struct PolicyEntry {
  const char* account;
  const char* nature;
  double percent;
  const char* origin = "";
};

// A policy of one type row for the source tag, one matrix row and its ledger entries.
inline void addPolicy(const char* policy, const char* sourceTag,
                      std::initializer_list<PolicyEntry> entries) {
  using namespace zunel;
  const std::string type = std::string(policy) + "01";
  CUPC.clear();
  CUPC.COMPANIA = kCompany;
  CUPC.POLCONTABLE = policy;
  check(CUPC.add(), "CUPC");
  CUTP.clear();
  CUTP.CNSCUTP = type;
  CUTP.COMPANIA = kCompany;
  CUTP.POLCONTABLE = policy;
  CUTP.TABLA = sourceTag;
  check(CUTP.add(), "CUTP");
  CUMA.clear();
  CUMA.CNSCUTP = type;
  CUMA.CNSCUMA = 1;
  check(CUMA.add(), "CUMA");
  int n = 0;
  for (const PolicyEntry& e : entries) {
    CUED.clear();
    CUED.CNSCUTP = type;
    CUED.CNSCUMA = 1;
    CUED.CNSCUED = ++n;
    CUED.TIPO = "CON";
    CUED.CUENTA = e.account;
    CUED.NATURALEZA = e.nature;
    CUED.PORCENTAJE = e.percent;
    CUED.ORIGEN = e.origin;
    check(CUED.add(), "CUED");
    // Every account a voucher line takes is in the chart; a shared one is there already.
    CUE.clear();
    CUE.COMPANIA = kCompany;
    CUE.CUENTA = e.account;
    CUE.NOMCUENTA = std::string("Cuenta ") + e.account;
    if (const int code = CUE.add(); code != kerv::data::kDuplicateKey) check(code, "CUE");
  }
}

// A line of a baseline voucher, and its balance (the SAC row of its account and dimensions).
struct BaselineLine {
  const char* account;
  const char* nature;
  double value;
  const char* thirdParty = "";
  const char* costCentre = "";
};

// A mark the posting leaves on its source ("UPDATE ... WHERE ...", "?" for each value).
struct BaselineMark {
  std::string statement;
  kerv::data::Params values;
};

struct BaselineDocument {
  std::string key;  // the voucher's key (MCPCNS), unique in the run
  std::vector<BaselineLine> lines;
  std::vector<BaselineMark> marks;
};

// Statements the calling thread's connection has sent so far (round trips on PostgreSQL).
inline std::int64_t statementsSent() { return kerv::data::connection().statementsSent(); }

// What a run cost: its wall time, the processor time of the thread and the statements it sent.
struct RunCost {
  double seconds = 0;
  double cpuSeconds = 0;
  std::int64_t statements = 0;
};

// Measures a run from its construction to cost(). The processor time leaves out the waits for
// a processor on a loaded machine, so it varies less from run to run than the wall time.
class CostMeter {
 public:
  CostMeter() : wall_(std::chrono::steady_clock::now()), cpu_(cpuNow()), sent_(statementsSent()) {}
  RunCost cost() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
            cpuNow() - cpu_, statementsSent() - sent_};
  }

 private:
  static double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
  std::int64_t sent_;
};

// The text of the baseline's balance update of a row: its debits, its credits or both.
inline const std::string& baselineBalanceUpdate(bool debited, bool credited) {
  static const std::string kKey =
      " WHERE SAC.COMPANIA = ? AND SAC.ANO = ? AND SAC.MES = ? AND SAC.CUENTA = ? AND "
      "SAC.IDTERCERO = ? AND SAC.UBICACION = ? AND SAC.CCOSTO = ? AND SAC.AREA = ? AND "
      "SAC.DPTO = ? AND SAC.GRUPO = ? AND SAC.SUBGRUPO = ? AND SAC.PRODUCTO = ? AND "
      "SAC.SECCION = ? AND SAC.SUCURSAL = ? AND SAC.PROYECTO = ?";
  static const std::string kTexts[3] = {
      "UPDATE SAC SET DEBITOS = DEBITOS + ?" + kKey,
      "UPDATE SAC SET CREDITOS = CREDITOS + ?" + kKey,
      "UPDATE SAC SET DEBITOS = DEBITOS + ?, CREDITOS = CREDITOS + ?" + kKey};
  return kTexts[debited && credited ? 2 : debited ? 0 : 1];
}

// The change a document makes to one balance row (account, third party, cost centre).
struct BaselineBalance {
  const BaselineLine* first;
  bool debited = false, credited = false;
  double debits = 0, credits = 0;
};

// The document's lines summed per balance row, in the order the rows first appear: one
// update per row, as the voucher unit writes them.
inline std::vector<BaselineBalance> baselineBalances(const std::vector<BaselineLine>& lines) {
  std::vector<BaselineBalance> rows;
  for (const BaselineLine& l : lines) {
    auto row = std::find_if(rows.begin(), rows.end(), [&l](const BaselineBalance& r) {
      return std::string_view(r.first->account) == l.account &&
             std::string_view(r.first->thirdParty) == l.thirdParty &&
             std::string_view(r.first->costCentre) == l.costCentre;
    });
    if (row == rows.end()) row = rows.insert(rows.end(), BaselineBalance{&l});
    if (std::string_view(l.nature) == "DB") {
      row->debited = true;
      row->debits += l.value;
    } else {
      row->credited = true;
      row->credits += l.value;
    }
  }
  return rows;
}

inline void writeBaselineBalance(const BaselineBalance& row) {
  using namespace zunel;
  kerv::data::Params values;
  if (row.debited) values.emplace_back(std::to_string(row.debits));
  if (row.credited) values.emplace_back(std::to_string(row.credits));
  for (const char* part : {kCompany, "2031", "03", row.first->account, row.first->thirdParty, "",
                           row.first->costCentre, "", "", "", "", "", "", "", ""})
    values.emplace_back(part);
  check(WDUM.sql(baselineBalanceUpdate(row.debited, row.credited), values), "SAC");
  if (kerv::data::connection().changes() != 0) return;
  SAC.clear();
  SAC.COMPANIA = kCompany;
  SAC.ANO = "2031";
  SAC.MES = "03";
  SAC.CUENTA = row.first->account;
  SAC.IDTERCERO = row.first->thirdParty;
  SAC.CCOSTO = row.first->costCentre;
  SAC.DEBITOS = row.debits;
  SAC.CREDITOS = row.credits;
  check(SAC.add(), "SAC");
}

// The fair baseline: per document, in one transaction over the engine's tables that rolls
// back whole on a failure (no savepoint per statement), its number (CBTN), its voucher header
// and lines, the balance of every row its lines touch (one UPDATE of the SAC row, an INSERT
// the first time), its marks, and the commit; every statement prepared once and bound, as a
// hand-written loop would do it. What the n documents cost.
inline RunCost fairBaseline(long n, const std::vector<std::string>& tables, const char* voucherType,
                            Date date, const std::function<BaselineDocument(long)>& document) {
  using namespace zunel;
  const CostMeter meter;
  long lineCount = 0;
  for (long i = 1; i <= n; ++i) {
    const BaselineDocument doc = document(i);
    check(kerv::data::logout(1, tables, kerv::data::Recovery::Unit), "logout");
    CBTN.clear();
    CBTN.COMPANIA = kCompany;
    CBTN.COMPROBANTE = voucherType;
    CBTN.PERIODO = "209901";
    CBTN.NUMERO = static_cast<std::int32_t>(i);
    check(CBTN.add(), "CBTN");
    MCP.clear();
    MCP.COMPANIA = kCompany;
    MCP.MCPCNS = doc.key;
    MCP.COMPROBANTE = voucherType;
    MCP.DOCUMENTO = std::to_string(i);
    MCP.ANO = "2031";
    MCP.MES = "03";
    MCP.FECHACTABLE = date;
    MCP.LOTE = "COMPROBANTES";
    check(MCP.add(), "MCP");
    for (const BaselineLine& l : doc.lines) {
      MCH.clear();
      MCH.COMPANIA = kCompany;
      MCH.MCPCNS = MCP.MCPCNS;
      MCH.NROASIENTO = "B" + std::to_string(++lineCount);
      MCH.COMPROBANTE = voucherType;
      MCH.DOCUMENTO = MCP.DOCUMENTO;
      MCH.ANO = "2031";
      MCH.MES = "03";
      MCH.FECHACTABLE = date;
      MCH.CUENTA = l.account;
      MCH.IDTERCERO = l.thirdParty;
      MCH.CCOSTO = l.costCentre;
      MCH.TIPO = l.nature;
      MCH.VALOR = l.value;
      check(MCH.add(), "MCH");
    }
    for (const BaselineBalance& row : baselineBalances(doc.lines)) writeBaselineBalance(row);
    for (const BaselineMark& m : doc.marks) check(WDUM.sql(m.statement, m.values), "mark");
    check(kerv::data::commit(), "commit");
  }
  return meter.cost();
}

// KERV_BENCH_BASELINE=0 leaves the baseline out (a long run that measures the engine's cost
// against N).
inline bool baselineWanted() {
  const char* run = std::getenv("KERV_BENCH_BASELINE");
  return !run || std::string_view(run) != "0";
}

}  // namespace kerv::bench
