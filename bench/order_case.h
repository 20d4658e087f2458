#pragma once
// The order posting's case: N paid payment orders, each of two lines with one imputation each,
// through a payment form whose policy gives four ledger entries (five voucher lines on three
// balance rows). The engine runs without windows, as the report calls it.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "bench/posting_case.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "platform/types/text.h"
#include "posting/order_posting.h"

namespace kerv::bench::orders {

using namespace zunel;
using kerv::Date;
namespace posting = kerv::posting;

inline const Date kDate = kerv::makeDate(3, 10, 2031);

inline std::string orderKey(long i) { return "O" + std::to_string(i); }
inline std::string voucherNumber(long i) { return "CB" + std::to_string(i); }
inline std::string invoice(long i, int line) {
  return "F" + std::to_string(i) + "-" + std::to_string(line);
}

inline void addBooks() {
  kerv::bench::addVoucherTypeAndDimensions("CE", {"TERCERO", "CCOSTO", "UBICACION"});
  VCF.clear();
  VCF.CLASE = "P";
  VCF.CBTE_CIG = "CE";
  VCF.NUM_X_CBTE = "1";
  check(VCF.add(), "VCF");
  FPF.clear();
  FPF.FORMAPAGO = "TRANSF";
  FPF.DESCRIPCION = "Transferencia";
  FPF.EGRESOBCO = "T";
  FPF.POLCONTABLE = "PAGOBCO";
  check(FPF.add(), "FPF");
  kerv::bench::addPolicy("PAGOBCO", "CIGH",
                         {{"220505", "DB", 100},
                          {"111005", "CR", 100, "BCT"},
                          {"513525", "DB", 10},
                          {"111005", "CR", 10, "BCT"}});
}

// N paid payment orders of two lines each, in one transaction.
inline void addOrders(long n, Date date, posting::OrderQueue& queue) {
  queue.free();
  check(kerv::data::logout(1, {"CIG", "CIGD", "CIGH", "FCT", "FCTI"}), "logout");
  for (long i = 1; i <= n; ++i) {
    CIG.clear();
    CIG.COMPANIA = kCompany;
    CIG.CNSCIG = orderKey(i);
    CIG.CLASE = "P";
    CIG.N_CBTE = voucherNumber(i);
    CIG.N_ORDEN = std::to_string(i);
    CIG.IDTERCERO = "P1";
    CIG.FECHA = date;
    CIG.ORIGEN = "CF";
    CIG.VALOR = 3000;
    check(CIG.add(), "CIG");
    for (int line = 1; line <= 2; ++line) {
      const std::string commitment = orderKey(i) + "-" + std::to_string(line);
      FCT.clear();
      FCT.CNSFCT = commitment;
      FCT.COMPANIA = kCompany;
      FCT.N_FACTURA = invoice(i, line);
      FCT.MONEDA = "COP";
      check(FCT.add(), "FCT");
      FCTI.clear();
      FCTI.CNSFCT = commitment;
      FCTI.N_CUOTA = 1;
      FCTI.IMPUTACION = "SERVICIOS";
      FCTI.VR_TOTAL = 1000.0 * line;
      FCTI.CCOSTO = "ADM";
      check(FCTI.add(), "FCTI");
      CIGD.clear();
      CIGD.CNSCIG = orderKey(i);
      CIGD.CNSFCT = commitment;
      CIGD.N_FACTURA = invoice(i, line);
      CIGD.FORMAPAGO = "TRANSF";
      CIGD.VALOR = 1000.0 * line;
      CIGD.ESTADO = "2";
      check(CIGD.add(), "CIGD");
      CIGH.clear();
      CIGH.CNSCIG = orderKey(i);
      CIGH.CNSFCT = commitment;
      CIGH.N_CUOTA = 1;
      CIGH.IMPUTACION = "SERVICIOS";
      CIGH.VALOR = 1000.0 * line;
      check(CIGH.add(), "CIGH");
    }
    queue.clear();
    queue.COMPANIA = kCompany;
    queue.CNSCIG = orderKey(i);
    queue.N_CBTE = CIG.N_CBTE;
    queue.N_ORDEN = CIG.N_ORDEN;
    queue.IDTERCERO = "P1";
    queue.ESTADO = "N";
    queue.FECHA = date;
    queue.add();
  }
  check(kerv::data::commit(), "commit");
}

// What the posting writes for order i, written by the fair baseline: the header, the five lines
// and the three balance rows they touch, the order's accounting period and the mark on its
// lines, each guarded as the engine guards it.
inline kerv::bench::BaselineDocument baselineOrder(long i) {
  const std::string order = orderKey(i);
  return {"B" + order,
          {{"220505", "DB", 1000, "800100200"},
           {"220505", "DB", 2000, "800100200"},
           {"111005", "CR", 3300},
           {"513525", "DB", 100, "", "ADM"},
           {"513525", "DB", 200, "", "ADM"}},
          {{"UPDATE CIG SET ANOCNT = ?, MESCNT = ? WHERE CIG.CNSCIG = ? AND CIG.ESTADO NOT IN(?,?)",
            {"2031", "03", order, "A", "R"}},
           {"UPDATE CIGD SET MCPCNS = ?, NROASIENTO = ? WHERE CIGD.CNSCIG = ? AND CIGD.MCPCNS = ?"
            " AND CIGD.ESTADO = ?",
            {order, "B" + order, order, "", "2"}}}};
}

// The orders 1 to n in the order the posting takes them, by their voucher number as text (CB1,
// CB10, CB100, ...): the baseline meets the orders' rows in the same order as the engine.
inline std::vector<long> postingOrder(long n) {
  std::vector<long> orders(static_cast<std::size_t>(n));
  std::iota(orders.begin(), orders.end(), 1L);
  std::sort(orders.begin(), orders.end(), [](long a, long b) {
    return kerv::textCompare(voucherNumber(a), voucherNumber(b)) < 0;
  });
  return orders;
}

class OrderCase : public PostingCase {
 public:
  std::string document() const override { return "order"; }
  std::vector<const kerv::data::TableDef*> tables() const override {
    return {&VSV_Record::def(),  &CBT_Record::def(),  &CBTN_Record::def(), &VCF_Record::def(),
            &CUE_Record::def(),  &TRC_Record::def(),  &CUI_Record::def(),  &PRO_Record::def(),
            &FPF_Record::def(),  &BCT_Record::def(),  &IPF_Record::def(),  &TRF_Record::def(),
            &CUPC_Record::def(), &CUTP_Record::def(), &CUMA_Record::def(), &CUED_Record::def(),
            &CIG_Record::def(),  &CIGD_Record::def(), &CIGH_Record::def(), &CIGT_Record::def(),
            &FCT_Record::def(),  &FCTI_Record::def(), &MCP_Record::def(),  &MCH_Record::def(),
            &SAC_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def(), &PLSEL_Record::def()};
  }
  std::vector<std::string> written() const override {
    return {"MCP", "MCH", "SAC", "CIG", "CIGT", "CIGD", "CIGH", "FCTI", "CBT", "CBTN"};
  }
  void load(long n) override {
    kerv::bench::setGlobals("CE");
    addBooks();
    addOrders(n, kDate, orders_);
  }
  long post() override {
    posting::PostingListener quiet;
    return posting::RunOrderPosting("C", orders_, quiet).vouchersCommitted;
  }
  void unpost() override {
    runInOneCommit({"CIG", "CIGD"}, {{"UPDATE CIGD SET MCPCNS = ?, NROASIENTO = ?", {"", ""}},
                                     {"UPDATE CIG SET ANOCNT = ?, MESCNT = ?", {"", ""}}});
  }
  RunCost baseline(long n) override {
    const std::vector<long> orders = postingOrder(n);
    return fairBaseline(n, written(), "CE", kDate,
                        [&orders](long i) { return baselineOrder(orders[i - 1]); });
  }

 private:
  posting::OrderQueue orders_;
};

}  // namespace kerv::bench::orders
