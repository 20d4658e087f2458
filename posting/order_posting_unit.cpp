/*
 * Goes through the voucher headers of the current page and either checks and shows a voucher or
 * writes it through plimo::PostVoucher, depending on posting_. Headers and lines meet through the
 * MCPCNS key. voucherWork builds the part both modes need; in the posting mode postVoucher adds
 * the callbacks that find the third party, number the voucher and mark its order. Results go to
 * state_ and outcome_, and cancelled_ or outcome_.busy ends the loop before the next voucher.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "platform/data/database.h"
#include "posting/order_posting_run.h"
#include "posting/voucher_balance.h"
#include "posting/voucher_writing.h"

namespace kerv::posting::order_run {

// The vouchers of the page in the order their headers were made: shown, and in the posting
// mode written, one unit of work each.
void OrderPosting::PostOrderVouchers() {
  // Holds 1-based row numbers, not copies of the lines, so numberLines and showVoucher later work
  // on the same rows. They are added in ascending order, which keeps the page's line order within
  // a voucher.
  std::unordered_map<std::string, std::vector<std::size_t>> byVoucher;
  for (std::size_t i = 1; i <= lines_.lines().records(); ++i) {
    byVoucher[lines_.lines().row(i).MCPCNS.clip()].push_back(i);
  }
  std::vector<std::string> orders;
  for (std::size_t h = 1; h <= lines_.headers().records(); ++h) {
    const MCP_Record& header = lines_.headers().row(h);
    if (header.LOTE.view() == "CIG") orders.push_back(header.MCPCNS.clip());
  }
  // One read for all the "CIG" orders of the page; it is skipped when the page has none, so the
  // list passed is never empty.
  if (!orders.empty()) voucherOrders_.read(CIG_Record::def(), "CNSCIG", "IDTERCERO", orders);
  for (std::size_t h = 1; h <= lines_.headers().records(); ++h) {
    if (!listener_.cycle()) cancelled_ = true;
    if (cancelled_) outcome_.cancelled = posting_;
    if (cancelled_ || outcome_.busy) break;
    // A copy: postVoucher takes a non-const reference, and changes made through it must not reach
    // the page's header row.
    MCP_Record header = lines_.headers().row(h);
    const std::string key = header.MCPCNS.clip();
    postVoucher(header, pageEntry_.at(key), byVoucher[key]);
  }
  // Held only while the page's vouchers are written, not while the next page is built.
  voucherOrders_.clear();
}

void OrderPosting::postVoucher(MCP_Record& header, std::size_t entry,
                               const std::vector<std::size_t>& lines) {
  // Cleared for each voucher, so an error in one does not drop the next.
  error_ = 0;
  // The this-> is needed because the new local already hides the method of the same name in its
  // own initializer.
  const QCIG_Record& order = this->order(entry);
  const std::string key = header.MCPCNS.clip();
  std::string thirdParty;
  if (!posting_) {
    thirdParty = voucherThirdParty(header, lines);
    const auto imbalance = plimo::VoucherImbalance(voucherWork(header, order, lines));
    if (imbalance) log(*imbalance);
    // An unbalanced voucher is still shown with its lines; only afterwards is it dropped and
    // counted as failed.
    showVoucher(order, thirdParty, lines);
    if (error_ != 0 || imbalance) {
      state_[entry] = Handled::Dropped;
      ++outcome_.vouchersFailed;
    }
    return;
  }

  const VoucherSource& source = sources_[key];
  // Taken from header, not from work.header, where voucherWork replaces LOTE with kWrittenBatch.
  const bool global = header.LOTE.view() != "CIG";
  plimo::VoucherWork work = voucherWork(header, order, lines);
  // The callbacks capture by reference, work included, so these locals must outlive the
  // PostVoucher call. thirdParty is filled here for the showVoucher calls after it.
  work.prepare = [&](plimo::VoucherUnit&) {
    thirdParty = voucherThirdParty(header, lines);
    return true;
  };
  work.number = [&](plimo::VoucherUnit& unit, MCP_Record& numbered) {
    return numberVoucher(numbered, source, unit);
  };
  work.marks = [&](plimo::VoucherUnit& unit) {
    writeOrderPeriod(work.header, order, global, unit);
    MarkOrderLinesPosted(work.header, order, source, lines, global, unit);
    markRetentionItems(key, source, unit);
  };
  // A cancel here only sets the flag; PostOrderVouchers acts on it before the next voucher.
  LoggedVoucherListener told(error_, [this](std::string_view text) {
    if (!listener_.step(text)) cancelled_ = true;
  });
  const plimo::VoucherResult result = plimo::PostVoucher(work, told);
  // Told before the early return below, so the numbering hears the end of failed vouchers too,
  // with true only for a commit.
  numbering_.voucherEnded(result == plimo::VoucherResult::Committed);
  outcome_.count(result);
  if (result != plimo::VoucherResult::Committed) {
    state_[entry] = Handled::Dropped;
    // A voucher that failed is printed with its lines and a blank document number.
    if (result == plimo::VoucherResult::Failed) showVoucher(order, thirdParty, lines);
    return;
  }
  // Must come before showVoucher, which reads these same rows and would otherwise show them
  // without the new number.
  numberLines(lines_.lines(), lines, work.header);
  state_[entry] = Handled::Committed;
  showVoucher(order, thirdParty, lines);
}

// The voucher as the unit writes it: the header with its written batch, and its lines.
plimo::VoucherWork OrderPosting::voucherWork(const MCP_Record& header, const QCIG_Record& order,
                                             const std::vector<std::size_t>& lines) const {
  plimo::VoucherWork work;
  work.header = header;
  work.header.LOTE = kWrittenBatch;
  work.lines = linesOf(lines_.lines(), lines);
  work.tables = {"CIG", "CIGT", "CIGD", "CIGH", "FCTI"};
  work.kind = "ORDEN";
  work.document = order.N_ORDEN.clip();
  work.headerFailed = [](const MCP_Record& h) {
    return "ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
           plimo::FNSQLFMT(h.COMPROBANTE.view()) + " Y DOCUMENTO " +
           plimo::FNSQLFMT(h.DOCUMENTO.view()) + ", YA EXSITE EN TABLA MCP";
  };
  work.lineFailed = [](const MCH_Record& line) {
    return "ERROR AL CREAR MOVIMIENTO CONTABLE PARA COMPROBANTE " +
           plimo::FNSQLFMT(line.COMPROBANTE.view()) + " Y DOCUMENTO " +
           plimo::FNSQLFMT(line.DOCUMENTO.view()) + " EN TABLA MCH";
  };
  // The driver message is read when the callback runs, not when it is set up here.
  work.balanceFailed = [](const MCH_Record& line, int code) {
    return "ERROR AL ACTUALIZAR SALDO DE LA CUENTA " + line.CUENTA.clip() + ", COMPROBANTE " +
           line.COMPROBANTE.clip() + " DOCUMENTO " + line.DOCUMENTO.clip() + ", CODIGO " +
           std::to_string(code) + " " + data::lastError().driverMessage;
  };
  return work;
}

// The voucher type (the paying account's, when payment vouchers are numbered by bank
// account) and the document number. The steps go on after a failure; the voucher fails.
bool OrderPosting::numberVoucher(MCP_Record& header, const VoucherSource& source,
                                 plimo::VoucherUnit& unit) {
  // For class "P" with bankVoucherType_ on, the bank account's type replaces GLO::COMPROBANTE;
  // otherwise the type already there is used. The replacement stays in the global after this
  // voucher.
  if (clip(GLO::CLASE_NOM.view()) == "P" && bankVoucherType_) {
    const std::string account =
        source.bank + " SUCURSAL " + source.branch + " CUENTA " + source.account;
    BCT.BANCO = source.bank;
    BCT.SUCURSAL = source.branch;
    BCT.CTA_BCO = source.account;
    if (BCT.get(BCT.BCTLLAVE) != 0) {
      unit.fail("BANCO NO ENCONTRADO PARA BANCO " + account);
    } else {
      GLO::COMPROBANTE = BCT.COMPROBANTE.clip();
      if (GLO::COMPROBANTE.blank()) {
        unit.fail("COMPROBANTE CONTABLE NO DEFINIDO PARA BANCO " + account);
      }
    }
  }
  const VoucherNumber number = numbering_.NewVoucherNumber(GLO::COMPROBANTE.view());
  switch (number.status) {
    case NumberStatus::Numbered:
      header.COMPROBANTE = GLO::COMPROBANTE.clip();
      header.DOCUMENTO = number.document;
      // The number may have been obtained after a bank failure above. The header is filled in
      // either way, but the unit's recorded failure still makes this return false.
      return !unit.failed();
    // This status reports two failures, its own and the general one after the switch; the two
    // below report only the general one.
    case NumberStatus::NoVoucherType:
      unit.fail("COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() +
                " NO DEFINIDO EN REGISTRO DE COMPROBANTES");
      break;
    case NumberStatus::NoClassParameters:
    case NumberStatus::NoNumber:
      break;
  }
  unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + header.COMPROBANTE.clip());
  return false;
}

void OrderPosting::showVoucher(const QCIG_Record& order, const std::string& thirdParty,
                               const std::vector<std::size_t>& lines) {
  std::vector<QMCH_Record> shown;
  for (std::size_t i : lines) {
    const QMCH_Record& line = lines_.lines().row(i);
    // Asked only when nothing is being written. A false answer does not cut the loop short, so the
    // voucher is still handed over with all its lines.
    if (!posting_ && !listener_.step("Imprimiendo Cuenta " + line.CUENTA.clip())) {
      cancelled_ = true;
    }
    shown.push_back(line);
  }
  listener_.voucherShown({order.CNSCIG.clip(), order.N_CBTE.clip(), order.FECHA, thirdParty},
                         shown);
}

}  // namespace kerv::posting::order_run
