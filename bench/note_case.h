#pragma once
// The note posting's case: N credit notes of a supplier, each of two lines on one invoice
// through an imputation whose policy gives two ledger entries. The engine runs without
// windows, as the report calls it.
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "bench/posting_case.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "posting/note_posting.h"

namespace kerv::bench::notes {

using namespace zunel;
namespace posting = kerv::posting;

inline const kerv::Date kDate = kerv::makeDate(3, 7, 2031);

inline std::string noteKey(long i) { return "N" + std::to_string(i); }

inline void addBooks() {
  addVoucherTypeAndDimensions("ND", {"TERCERO", "CCOSTO", "SUBGRUPO"});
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
  addPolicy("NOTA", "NDCH", {{"220505", "DB", 100}, {"111005", "CR", 100}});
}

// N notes of two lines each, in one transaction, and the list the window hands over.
inline void addNotes(long n, posting::NoteQueue& list) {
  list.free();
  check(kerv::data::logout(1, {"NDC", "NDCH"}), "logout");
  for (long i = 1; i <= n; ++i) {
    NDC.clear();
    NDC.NDCCNS = noteKey(i);
    NDC.COMPANIA = kCompany;
    NDC.CLASE = "P";
    NDC.N_NOTA = std::to_string(i);
    NDC.CLASENOTA = "C";
    NDC.IDTERCERO = "P1";
    NDC.FECHA = kDate;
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
inline BaselineDocument baselineNote(long i) {
  const std::string key = noteKey(i);
  return {"B" + key,
          {{"220505", "DB", 250, "P1"}, {"111005", "CR", 250}},
          {{"UPDATE NDCH SET MCPCNS = ? WHERE NDCH.NDCCNS = ? AND NDCH.MCPCNS = ?", {key, key, ""}},
           {"UPDATE NDC SET ANOCNT = ?, MESCNT = ?, EST_CONTAB = ? WHERE NDC.NDCCNS = ?"
            " AND NDC.ESTADO <> ?",
            {"2031", "03", "C", key, "A"}}}};
}

class NoteCase : public PostingCase {
 public:
  std::string document() const override { return "note"; }
  std::vector<const kerv::data::TableDef*> tables() const override {
    return {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
            &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
            &IPF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
            &CUED_Record::def(), &NDC_Record::def(),  &NDCH_Record::def(), &MCP_Record::def(),
            &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def(),
            &PLSEL_Record::def()};
  }
  std::vector<std::string> written() const override {
    return {"SAC", "MCP", "MCH", "CBT", "CBTN", "NDC", "NDCH"};
  }
  void load(long n) override {
    setGlobals("ND");
    addBooks();
    addNotes(n, notes_);
  }
  long post() override {
    posting::PostingListener quiet;
    return posting::RunNotePosting("C", notes_, quiet).vouchersCommitted;
  }
  void unpost() override {
    runInOneCommit({"NDC", "NDCH"},
                   {{"UPDATE NDCH SET MCPCNS = ?", {""}},
                    {"UPDATE NDC SET ANOCNT = ?, MESCNT = ?, EST_CONTAB = ?", {"", "", ""}}});
  }
  RunCost baseline(long n) override {
    return fairBaseline(n, written(), "ND", kDate, baselineNote);
  }

 private:
  posting::NoteQueue notes_;
};

}  // namespace kerv::bench::notes
