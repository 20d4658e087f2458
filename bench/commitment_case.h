#pragma once
// The commitment posting's case: N financial commitments, each of two own items (on two cost
// centres) and one retention item, through an imputation whose policy gives two ledger
// entries; the commitments are posted page by page in the order of their keys, as the report
// posts them. Only the own items (a blank N_NOTA) are posted and marked.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "bench/posting_case.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "posting/commitment_lines.h"
#include "posting/commitment_posting.h"

namespace kerv::bench::commitments {

using namespace zunel;
namespace posting = kerv::posting;

inline const kerv::Date kDate = kerv::makeDate(3, 5, 2031);

inline std::string commitmentKey(long i) { return "C" + std::to_string(i); }

inline void addBooks() {
  addVoucherTypeAndDimensions("CP", {"TERCERO", "CCOSTO", "SUBGRUPO"});
  IPF.clear();
  IPF.COMPANIA = kCompany;
  IPF.IMPUTACION = "SERVICIOS";
  IPF.DESCRIPCION = "Servicios";
  IPF.POLCONTABLE = "CXPGASTO";
  check(IPF.add(), "IPF");
  addPolicy("CXPGASTO", "FCTI", {{"513525", "DB", 100}, {"220505", "CR", 100}});
}

// N commitments with two own items and a retention item, in one transaction; their keys.
inline std::vector<std::string> addCommitments(long n) {
  std::vector<std::string> keys;
  check(kerv::data::logout(1, {"FCT", "FCTI"}), "logout");
  for (long i = 1; i <= n; ++i) {
    FCT.clear();
    FCT.CNSFCT = commitmentKey(i);
    FCT.COMPANIA = kCompany;
    FCT.CLASE = "P";
    FCT.IDTERCERO = "P1";
    FCT.N_FACTURA = "FV" + std::to_string(i);
    FCT.F_FACTURA = kDate;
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
// three lines and the three balance rows, the marks on its two own items (the retention item
// keeps its blank key) and its posting state.
inline BaselineDocument baselineCommitment(long i) {
  const std::string key = commitmentKey(i);
  BaselineDocument doc{"B" + key,
                       {{"513525", "DB", 100, "", "ADM"},
                        {"513525", "DB", 200, "", "VEN"},
                        {"220505", "CR", 300, "800100200"}},
                       {}};
  for (const char* item : {"1", "2"}) {
    doc.marks.push_back(
        {"UPDATE FCTI SET MCPCNS = ? WHERE FCTI.CNSFCT = ? AND FCTI.N_CUOTA = ?"
         " AND FCTI.MCPCNS = ?",
         {key, key, item, ""}});
  }
  doc.marks.push_back(
      {"UPDATE FCT SET EST_CONTAB = ?, ANOCNT = ?, MESCNT = ? WHERE FCT.CNSFCT = ?"
       " AND FCT.ESTADO = ?",
       {"C", "2031", "03", key, ""}});
  return doc;
}

class CommitmentCase : public PostingCase {
 public:
  std::string document() const override { return "commitment"; }
  std::vector<const kerv::data::TableDef*> tables() const override {
    return {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &CFTP_Record::def(),
            &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
            &IPF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
            &CUED_Record::def(), &FCT_Record::def(),  &FCTI_Record::def(), &DFR_Record::def(),
            &MCP_Record::def(),  &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(),
            &WDUM_Record::def(), &PLSEL_Record::def()};
  }
  std::vector<std::string> written() const override {
    return {"MCP", "MCH", "SAC", "FCT", "FCTI", "DFR", "CBT", "CBTN"};
  }
  void load(long n) override {
    setGlobals("CP");
    addBooks();
    keys_ = addCommitments(n);
  }
  long post() override {
    posting::CommitmentRun run(posting::CommitmentRunSettings{});
    return posting::RunCommitmentPages(run, keys_).vouchersCommitted;
  }
  void unpost() override {
    runInOneCommit({"FCT", "FCTI"},
                   {{"UPDATE FCTI SET MCPCNS = ?", {""}},
                    {"UPDATE FCT SET EST_CONTAB = ?, ANOCNT = ?, MESCNT = ?", {"", "", ""}}});
  }
  RunCost baseline(long n) override {
    return fairBaseline(n, written(), "CP", kDate, baselineCommitment);
  }

 private:
  std::vector<std::string> keys_;
};

}  // namespace kerv::bench::commitments
