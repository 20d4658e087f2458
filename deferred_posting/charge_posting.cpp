/*
 * Turns each pending deferred charge into an accounting voucher, or only shows the lines it would
 * give. The keys are listed first, then each charge is read again, its template's policy is
 * expanded, and the ledger entries are gathered as lines in a voucher held in memory. When
 * posting, that voucher is written with callbacks that draw its number and mark the charge; the
 * lines are shown only after it commits. The steps pass data through shared GLO values and table
 * buffers, so their order matters.
 */
#include "deferred_posting/charge_posting.h"

#include <string>
#include <vector>

#include "core/sql_statement.h"
#include "core/voucher_mark.h"
#include "outside/plimo/entry_voucher.h"
#include "outside/plimo/policy_expansion.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/types/textfuncs.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_number.h"

namespace kerv::deferred_posting {
namespace {

class ChargeRun {
 public:
  ChargeRun(bool posting, DeferredRunListener& listener, posting::VoucherLines::Clock clock)
      : posting_(posting),
        listener_(listener),
        keys_(std::move(clock)),
        numbering_(posting::Numbering::ByClass) {}

  DeferredOutcome run() {
    const std::vector<std::string> charges = pendingCharges();
    listener_.restart(static_cast<std::int64_t>(charges.size()));
    for (const std::string& key : charges) {
      // A busy result ends the whole run, not just the charge it came from; the remaining charges
      // are left as they are.
      if (outcome_.busy) break;
      zunel::DFR.clear();
      zunel::DFR.CNSDFR = key;
      if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) continue;
      // A copy, because the DFR buffer is shared and is loaded again from it before the lines are
      // made.
      charge_ = zunel::DFR.record();
      listener_.row(charge_.N_FACTURA.clip());
      // Time passes between the listing and this read, so a charge marked or given a state
      // meanwhile is dropped here, without an observation.
      if (!charge_.MCPCNS.blank() || !charge_.ESTADO.blank()) continue;
      takeCharge();
    }
    return outcome_;
  }

 private:
  std::vector<std::string> pendingCharges() {
    core::SqlStatement query("SELECT DFR.CNSDFR FROM DFR WHERE DFR.COMPANIA = ");
    query.value(GLO::CIAUSR).sql(" AND DFR.ESTADO = ").value("").sql(" AND DFR.MCPCNS = ");
    query.value("").sql(" ORDER BY DFR.CNSDFR");
    std::vector<std::string> keys;
    if (core::send(zunel::WQBS, query) != 0) return keys;
    while (zunel::WQBS.next() == 0) keys.push_back(zunel::WQBS.C1.clip());
    return keys;
  }

  void observe(const std::string& text) {
    ++outcome_.inconsistencies;
    listener_.observation(charge_, text);
  }

  void takeCharge() {
    zunel::TRD.clear();
    zunel::TRD.COMPANIA = GLO::CIAUSR;
    zunel::TRD.TRANSACCION = charge_.TRANSACCION.clip();
    if (zunel::TRD.get(zunel::TRD.TRDLLAVE) != 0) {
      observe("Politicas de Contabilizacion para Diferido " + charge_.N_FACTURA.clip() +
              " NO definida ");
      return;
    }
    // Local to the charge: when an entry fails, the lines gathered so far go with it and none
    // reaches the next charge.
    plimo::EntryVoucher voucher;
    voucher.work.header.MCPCNS = keys_.voucher();
    voucher.lineKey = [this](std::int64_t) { return keys_.line(); };
    {
      // The expansion lives only in this block, while the entries are read from GLO::QCUED; it has
      // ended by the time the voucher is posted.
      const plimo::PolicyExpansion expansion("DFR", zunel::TRD.POLCONTABLE.clip(),
                                             charge_.V_DIFERIDO);
      if (expansion.count() == 0) {
        observe("Cuenta de Contabilizacion " + charge_.N_FACTURA.clip() + " No Ubicada ");
        return;
      }
      zunel::DFR = charge_;
      for (std::size_t i = 1; i <= GLO::QCUED.records(); ++i) {
        GLO::QCUED.get(i);
        // Entries that are not ledger entries use up no line number. With the second of three
        // skipped, the others get 1 and 2, and the next charge goes on from 3, since the counter
        // belongs to the run.
        if (!posting::isLedgerEntry(GLO::QCUED.buffer())) continue;
        if (plimo::OASIENTOSCON("DFR", GLO::COMPROBANTE.view(), GLO::NRODOCTO.view(),
                                charge_.F_INICIAL, GLO::ANO.view(), GLO::MES.view(), ++lineNumber_,
                                voucher) != 0) {
          observe("ERROR AL CREAR MOVIMIENTO CONTABLE PARA DIFERIDO " + charge_.N_FACTURA.clip() +
                  " " + data::lastError().driverMessage);
          return;
        }
      }
    }
    if (voucher.work.lines.empty()) return;  // no ledger entry: stays pending, untouched
    // The preview goes straight on to the display; a voucher that did not commit shows no lines.
    if (posting_ && !post(voucher.work)) return;
    const std::string thirdParty = ChargeThirdParty(charge_, "  ");
    for (const zunel::MCH_Record& line : voucher.work.lines) {
      ShowLine(listener_, charge_, thirdParty, line);
    }
  }

  // The callbacks hold references to this run and to work, so both must outlive the PostVoucher
  // call. They run inside its unit, where a failure stops the charge's voucher.
  bool post(plimo::VoucherWork& work) {
    work.tables = {"DFR"};
    work.kind = "DIFERIDO";
    work.document = charge_.N_FACTURA.clip();
    work.number = [this](plimo::VoucherUnit& unit, zunel::MCP_Record& header) {
      return number(unit, header);
    };
    work.marks = [this, &work](plimo::VoucherUnit& unit) {
      core::SqlStatement update("UPDATE DFR SET MCPCNS = ");
      update.value(work.header.MCPCNS).sql(", F_CONTAB = ");
      update.value(data::formatSqlDate(today())).sql(" WHERE DFR.CNSDFR = ");
      // The blank conditions are repeated in the update itself: a charge posted or annulled by
      // someone else since it was read matches no row instead of the one expected, and the second
      // message is given.
      update.value(charge_.CNSDFR).sql(" AND DFR.MCPCNS = ").value("");
      update.sql(" AND DFR.ESTADO = ").value("");
      core::markVoucher(unit, update, 1, "ERROR AL ACTUALIZAR DIFERIDO " + charge_.N_FACTURA.clip(),
                        "DIFERIDO " + charge_.N_FACTURA.clip() + " YA CONTABILIZADO O ANULADO");
    };
    ObservedVoucherListener told(listener_, charge_);
    const plimo::VoucherResult result = plimo::PostVoucher(work, told);
    // The numbering has to learn whether the number it drew was used. The flag is set by the
    // number callback, so it is read only after PostVoucher returns.
    if (automatic_) numbering_.voucherEnded(result == plimo::VoucherResult::Committed);
    outcome_.count(result);
    if (result != plimo::VoucherResult::Committed) {
      // Counted directly and not through observe, because the listener above has the failure's
      // text and would tell it twice.
      ++outcome_.inconsistencies;
      return false;
    }
    GLO::F_I = charge_.F_INICIAL;
    return true;
  }

  // With manual numbering the document comes from GLO::NRODOCTO and a blank one fails the unit.
  // Otherwise a number is drawn for GLO::COMPROBANTE and also left in GLO::NRODOCTO.
  bool number(plimo::VoucherUnit& unit, zunel::MCP_Record& header) {
    automatic_ = AutomaticNumbering();
    if (!automatic_) {
      if (GLO::NRODOCTO.blank()) {
        unit.fail("DOCUMENTO NO DEFINIDO PARA DIFERIDO " + charge_.N_FACTURA.clip());
        return false;
      }
      header.DOCUMENTO = GLO::NRODOCTO;
      return true;
    }
    const posting::VoucherNumber number = numbering_.NewVoucherNumber(GLO::COMPROBANTE.clip());
    switch (number.status) {
      case posting::NumberStatus::Numbered:
        GLO::NRODOCTO = number.document;
        header.COMPROBANTE = GLO::COMPROBANTE;
        header.DOCUMENTO = number.document;
        return true;
      case posting::NumberStatus::NoVoucherType:
        unit.fail("COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() + " NO DEFINIDO");
        return false;
      case posting::NumberStatus::NoClassParameters:
      case posting::NumberStatus::NoNumber:
        // Both statuses leave the switch for the common message below.
        break;
    }
    unit.fail("CONSECUTIVO PARA COMPROBANTE NO GENERADO PARA DIFERIDO " + charge_.N_FACTURA.clip());
    return false;
  }

  bool posting_;
  DeferredRunListener& listener_;
  RunKeys keys_;
  posting::VoucherNumbering numbering_;
  bool automatic_ = false;
  std::int32_t lineNumber_ = 0;
  zunel::DFR_Record charge_;
  DeferredOutcome outcome_;
};

}  // namespace

DeferredOutcome RunChargePosting(bool posting, DeferredRunListener& listener,
                                 posting::VoucherLines::Clock clock) {
  return ChargeRun(posting, listener, std::move(clock)).run();
}

}  // namespace kerv::deferred_posting
