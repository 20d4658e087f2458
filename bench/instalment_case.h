#pragma once
// The instalment posting's case: N items of March 2031 on posted deferred charges of ten items
// each, every item its own voucher by a policy of two ledger entries. The engine runs without
// windows, as the report calls it.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "bench/posting_case.h"
#include "deferred_posting/instalment_posting.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"

namespace kerv::bench::instalments {

using namespace zunel;

inline constexpr long kItemsPerCharge = 10;
inline const kerv::Date kDate = kerv::makeDate(3, 31, 2031);

inline std::string chargeKey(long charge) { return "D" + std::to_string(charge); }

inline void addBooks() {
  addVoucherTypeAndDimensions("DI", {"TERCERO", "CCOSTO", "SUBGRUPO"});
  VCF.clear();
  VCF.CLASE = "D";
  VCF.CBTE_CUOTA = "DI";
  VCF.NUM_X_CBTE = "1";
  check(VCF.add(), "VCF");
  CPD.clear();
  CPD.COMPANIA = kCompany;
  CPD.CONCEPTO = "AMORT";
  CPD.DESCRIPCION = "Amortizacion";
  CPD.POLCONTABLE = "AMORTIZA";
  check(CPD.add(), "CPD");
  addPolicy("AMORTIZA", "DFRI", {{"513525", "DB", 100}, {"220505", "CR", 100}});
}

// N items of March 2031 on posted charges of ten items each, in one transaction.
inline void addItems(long n) {
  check(kerv::data::logout(1, {"DFR", "DFRI"}), "logout");
  for (long i = 0; i < n; ++i) {
    const long charge = i / kItemsPerCharge + 1;
    if (i % kItemsPerCharge == 0) {
      DFR.clear();
      DFR.CNSDFR = chargeKey(charge);
      DFR.COMPANIA = kCompany;
      DFR.IDTERCERO = "P1";
      DFR.N_FACTURA = "FD-" + std::to_string(charge);
      DFR.V_DIFERIDO = 1000;
      DFR.MONEDA = "COP";
      DFR.MCPCNS = "V" + std::to_string(charge);
      check(DFR.add(), "DFR");
    }
    DFRI.clear();
    DFRI.CNSDFR = chargeKey(charge);
    DFRI.N_CUOTA = static_cast<std::int16_t>(i % kItemsPerCharge + 1);
    DFRI.CPTODFR = "AMORT";
    DFRI.VR_TOTAL = 100;
    DFRI.F_CONTAB = kDate;
    DFRI.CCOSTO = "ADM";
    check(DFRI.add(), "DFRI");
  }
  check(kerv::data::commit(), "commit");
}

// What the posting writes for item i (from 1), written by the fair baseline: the header, two
// lines and their balances, and the item's key, marked while it is blank as the engine does.
inline BaselineDocument baselineItem(long i) {
  const long charge = (i - 1) / kItemsPerCharge + 1;
  const std::string number = std::to_string((i - 1) % kItemsPerCharge + 1);
  const std::string key = "B" + std::to_string(i);
  return {key,
          {{"513525", "DB", 100, "", "ADM"}, {"220505", "CR", 100, "P1"}},
          {{"UPDATE DFRI SET MCPCNS = ? WHERE DFRI.CNSDFR = ? AND DFRI.CNSDFRP = ? AND "
            "DFRI.N_CUOTA = ? AND DFRI.MCPCNS = ?",
            {key, chargeKey(charge), "", number, ""}}}};
}

class InstalmentCase : public PostingCase {
 public:
  std::string document() const override { return "instalment"; }
  std::vector<const kerv::data::TableDef*> tables() const override {
    return {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
            &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
            &CPD_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(),
            &CUED_Record::def(), &DFR_Record::def(),  &DFRI_Record::def(), &MCP_Record::def(),
            &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def()};
  }
  std::vector<std::string> written() const override {
    return {"SAC", "MCP", "MCH", "CBT", "CBTN", "DFRI"};
  }
  void load(long n) override {
    setGlobals("DI");
    GLO::CLASE = "D";
    GLO::MODONUM = "Automatico";
    GLO::NRODOCTO = "Automatico";
    addBooks();
    addItems(n);
  }
  long post() override {
    kerv::deferred_posting::DeferredRunListener quiet;
    return kerv::deferred_posting::RunInstalmentPosting(true, quiet).vouchersCommitted;
  }
  void unpost() override { runInOneCommit({"DFRI"}, {{"UPDATE DFRI SET MCPCNS = ?", {""}}}); }
  RunCost baseline(long n) override {
    return fairBaseline(n, written(), "DI", kDate, baselineItem);
  }
};

}  // namespace kerv::bench::instalments
