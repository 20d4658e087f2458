#pragma once
// What the posting benchmarks share: a scratch SQLite database with the tables a run needs,
// and the books a posting reads (voucher type, dimensions, a supplier, a policy).
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"

namespace kerv::bench {

inline constexpr const char* kCompany = "01";

inline void check(int code, const char* what) {
  if (code != 0)
    throw std::runtime_error(std::string(what) + ": " + kerv::data::lastError().driverMessage);
}

// A fresh database file with the tables, removed at the end.
class BenchDatabase {
 public:
  BenchDatabase(const std::string& name, const std::vector<const kerv::data::TableDef*>& tables)
      : file_(std::filesystem::temp_directory_path() /
              ("kerv-" + name + "-bench-" + std::to_string(::getpid()) + ".db")) {
    remove();
    kerv::data::openDatabase(file_.string());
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
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(file_.string() + suffix);
  }
  std::filesystem::path file_;
};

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
  }
}

}  // namespace kerv::bench
