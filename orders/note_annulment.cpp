// The annulment of one financial note: refused while a live order applies it; otherwise its
// reversing voucher, its annulled state and the paid amounts it gave its commitment, in one
// unit of work.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/process_log.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "orders/annulment.h"
#include "orders/order_states.h"
#include "orders/reversing_voucher.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/voucher_writing.h"

namespace kerv::orders {
namespace {

using namespace zunel;

constexpr const char* kCaption = "Anulación de Notas";
constexpr const char* kNoteTable = "NDC";

// Any class other than 'C' is worded as a debit note, blank included.
bool creditNote(const NDC_Record& note) { return clip(note.CLASENOTA.view()) == "C"; }

// A kind outside the three known ones, or a blank one from a cleared FPF buffer, gives an empty
// word: the log line then just shows no payment word.
std::string paymentWord(std::string_view kind) {
  const std::string k = upper(clip(kind));
  if (k == "C") return "Cheque";
  if (k == "T") return "Transferecia";
  if (k == "O") return "Efectivo";
  return "";
}

// One log line per live order that applies the note, through its imputations or its items.
bool appliedByLiveOrders(const NDC_Record& note, std::uint8_t& flag) {
  core::SqlStatement query("SELECT * FROM CIGD WHERE CIGD.ESTADO NOT IN(");
  query.value(kLineAnnulled).sql(",").value(kLineReversed).sql(") AND (");
  // The two links to the note stand inside one pair of parentheses, so the state filter applies to
  // both: an annulled or reversed line does not hold the note, whichever way its order applies it.
  query.sql("CIGD.CNSCIG IN(SELECT CIGH.CNSCIG FROM CIGH WHERE CIGH.NDCCNS = ");
  query.value(note.NDCCNS.view()).sql(") OR ");
  query.sql("CIGD.CNSCIG IN(SELECT NDCH.CNSCIG FROM NDCH WHERE NDCH.NDCCNS = ");
  query.value(note.NDCCNS.view()).sql(")) ORDER BY CIGD.CNSCIG");
  if (core::send(CIGD, query) != 0) {
    core::writeProcessLog("ERROR EN SENTENCIA SQL " + clip(query.shown()) + " " +
                              clip(data::lastError().driverMessage),
                          flag);
    // An unreadable answer counts as applied: the caller refuses the note, since it could not be
    // shown that no live order uses it.
    return true;
  }
  std::vector<CIGD_Record> lines;
  while (CIGD.next() == 0) lines.push_back(CIGD.record());
  std::unordered_set<std::string> seen;
  bool applied = false;
  for (const CIGD_Record& line : lines) {
    // An order with several live lines is logged once, with the payment form and cheque of the
    // first line read. Three lines over two orders give two log lines.
    if (!seen.insert(line.CNSCIG.clip()).second) continue;
    CIG.clear();
    CIG.CNSCIG = line.CNSCIG;
    // A missing order clears the buffer, so its numbers print blank instead of those of the order
    // before it. The same holds for the payment form below, and the note still counts as applied.
    if (CIG.get(CIG.CIGLLAVE0) != 0) CIG.clear();
    FPF.clear();
    FPF.FORMAPAGO = line.FORMAPAGO;
    if (FPF.get(FPF.FPFLLAVE) != 0) FPF.clear();
    core::writeProcessLog(std::string("NOTA ") + (creditNote(note) ? "CREDITO" : "DEBITO") + " " +
                              note.N_NOTA.clip() + " APLICADA EN ORDEN " + CIG.N_ORDEN.clip() +
                              (clip(note.CLASE.view()) == "P" ? " EGRESO " : " INGRESO ") +
                              CIG.N_CBTE.clip() + " " + paymentWord(FPF.EGRESOBCO.view()) + " " +
                              line.N_CHEQUE.clip() + ", DEBE ANULAR ESTA ORDEN PARA ANULAR LA NOTA",
                          flag);
    applied = true;
  }
  return applied;
}

// What the note applied goes back, whatever else paid its commitment: each item it applied
// to loses what the note applied to it (never below 0), and the commitment loses the sum that
// its items gave back.
void returnPaidAmounts(plimo::VoucherUnit& unit, const NDC_Record& note) {
  FCT.clear();
  FCT.CNSFCT = note.CNSFCT;
  // A note whose commitment is not found has nothing to give back. The unit is not failed, so the
  // annulment itself goes on.
  if (FCT.get(FCT.FCTLLAVE0) != 0) return;
  const FCT_Record commitment = FCT.record();
  core::SqlStatement query("SELECT * FROM NDCH WHERE NDCH.NDCCNS = ");
  query.value(note.NDCCNS.view()).sql(" AND NDCH.CNSFCT = ").value(commitment.CNSFCT.view());
  if (core::send(NDCH, query) != 0) {
    unit.fail("ERROR EN SENTENCIA SQL " + clip(query.shown()) + " " +
              clip(data::lastError().driverMessage));
    return;
  }
  std::vector<NDCH_Record> items;
  while (NDCH.next() == 0) items.push_back(NDCH.record());
  // Four decimals are kept and the result stops at zero: reduced(100, 30.00004) is 699999.6 before
  // rounding, hence 70, and reduced(50, 80) is 0.
  const auto reduced = [](double paid, double applied) {
    return std::max(0.0, std::round((paid - applied) * 10000) / 10000);
  };
  double givenBack = 0;
  for (const NDCH_Record& item : items) {
    FCTI.clear();
    FCTI.CNSFCT = item.CNSFCT;
    FCTI.N_CUOTA = item.N_CUOTA;
    // An item no longer found is passed over and adds nothing to what the commitment loses.
    if (FCTI.get(FCTI.FCTILLAVE) != 0) continue;
    // The paid amount comes from the row just read, so two rows of the note on one instalment add
    // up: 100 paid with 30 and 20 applied goes to 70, then to 50, and gives back 50.
    const double paid = reduced(FCTI.ACUM_PAG, item.VALOR);
    // The real drop is summed, not the applied value. An item with 50 paid and 80 applied falls to
    // 0 and gives back 50, so the commitment loses 50 as well and stays in step with its items.
    givenBack += FCTI.ACUM_PAG - paid;
    FCTI.ACUM_PAG = paid;
    if (FCTI.put() != 0) {
      unit.fail("ERROR AL ACTUALIZAR ITEM " + std::to_string(item.N_CUOTA) + " DEL COMPROMISO " +
                commitment.N_FACTURA.clip() + " (FCTI)");
      return;
    }
  }
  // The put writes the whole buffer, so the commitment read at the start is restored first and
  // only its paid amount changes.
  FCT.record() = commitment;
  FCT.ACUM_PAG = reduced(commitment.ACUM_PAG, givenBack);
  if (FCT.put() != 0) {
    unit.fail("ERROR AL ACTUALIZAR COMPROMISO " + commitment.N_FACTURA.clip() + " (FCT)");
  }
}

bool readNote(std::string_view key, NDC_Record& note) {
  NDC.clear();
  NDC.NDCCNS = key;
  // A note of another company gets the same answer as a missing one. `note` is written only on
  // success and is a copy, independent of later reads into the NDC buffer.
  if (NDC.get(NDC.NDCLLAVE0) != 0 || !textEqual(NDC.COMPANIA.view(), GLO::CIAUSR.view())) {
    return false;
  }
  note = NDC.record();
  return true;
}

}  // namespace

// Only the number is trimmed; kind and reason go in as given. "NOTA", "125  " and "YA ANULADA"
// give "NOTA 125 YA ANULADA". The annulment of orders builds its refusals with it too.
std::string refusalLine(std::string_view kind, std::string_view number, std::string_view reason) {
  return std::string(kind) + " " + clip(number) + " " + std::string(reason);
}

// The checks run before the unit of work starts, so the hooks given to PostVoucher repeat the ones
// another user could upset meanwhile: the posted lines in `prepare`, the note's state in `marks`.
// A refusal before that point leaves `outcome.result` at its default, except for the period.
AnnulmentOutcome AnnulNote(std::string_view key, AnnulmentProgress& progress) {
  AnnulmentOutcome outcome;
  core::ResetProcessLog();
  std::uint8_t flag = 0;
  NDC_Record note;
  if (!readNote(key, note)) {
    core::writeProcessLog(refusalLine("NOTA", key, "NO ENCONTRADA"), flag);
    core::ShowProcessLog();
    return outcome;
  }
  if (clip(note.ESTADO.view()) == "A") {
    core::writeProcessLog(refusalLine("NOTA", note.N_NOTA.view(), "YA ANULADA"), flag);
    core::ShowProcessLog();
    return outcome;
  }
  core::readThirdParty(note.IDTERCERO.view());
  outcome.thirdParty = note.IDTERCERO.clip() + "  " + PRO.RAZONSOCIAL.clip();
  if (appliedByLiveOrders(note, flag)) {
    core::ShowProcessLog();
    return outcome;
  }

  std::vector<MCH_Record> posted;
  // Fills `posted`, from which the reversing voucher is built and whose size `prepare` compares
  // later. A refusal here returns without showing the process log, unlike the other exits.
  if (!PostedBeforeSelectedPeriod(kNoteTable, note.NDCCNS.view(), "Nota", note.N_NOTA.view(),
                                  kCaption, posted)) {
    outcome.result = AnnulmentResult::PeriodRefused;
    return outcome;
  }

  ReversalStyle style;
  style.table = kNoteTable;
  style.program = "Kerv:RptContableNDCAnula";
  style.lineDetail =
      std::string(creditNote(note) ? "Anulación Nota Credito Nro " : "Anulación Nota Debito Nro ") +
      note.N_NOTA.clip();
  style.headerDetail = "ANULACIÓN DE NOTAS FINANCIERAS";
  style.batch = "NOTAS";
  style.reference1 = note.N_NOTA.clip();
  // The invoice of the note's first item.
  core::SqlStatement items("SELECT * FROM NDCH WHERE NDCH.NDCCNS = ");
  items.value(note.NDCCNS.view()).sql(" ORDER BY NDCH.CNSFCT, NDCH.N_CUOTA");
  // The sort makes the first row the lowest commitment and instalment. When the read fails or the
  // note has no items, the second reference keeps its default and the annulment goes on.
  if (core::send(NDCH, items) == 0 && NDCH.next() == 0) style.reference2 = NDCH.N_FACTURA.clip();
  // A date set in F_I wins; without one the reversal takes the note's own date.
  style.accountingDate = GLO::F_I > 0 ? GLO::F_I : note.FECHA;
  style.noVoucherTypeLine = "COMPROBANTE CONTABLE " + GLO::COMPROBANTE.clip() +
                            " NO DEFINIDO EN REGISTRO DE COMPROBANTES";
  style.noNumberLine = "DOCUMENTO PARA COMPROBANTE " + GLO::COMPROBANTE.clip() + " NO GENERADO";
  style.kind = "NOTA";
  style.document = note.N_NOTA.clip();
  plimo::VoucherWork work = ReversingVoucher(posted, style);
  work.tables = {"NDC", "NDCH", "FCT", "FCTI"};
  const std::size_t postedCount = posted.size();
  // `note` is captured by reference, which holds because PostVoucher runs before this function
  // returns. The lines are read again and compared by number: 4 read earlier and 5 now means the
  // voucher built from the 4 no longer matches, and the unit stops.
  work.prepare = [&note, postedCount](plimo::VoucherUnit& unit) {
    std::vector<MCH_Record> again;
    if (ReadPostedLines(kNoteTable, note.NDCCNS.view(), again) != 0 ||
        again.size() != postedCount) {
      unit.moved(refusalLine("NOTA", note.N_NOTA.view(), "CAMBIO MIENTRAS SE ANULABA"));
      return false;
    }
    return true;
  };
  work.marks = [&note](plimo::VoucherUnit& unit) {
    core::SqlStatement annul("UPDATE NDC SET ESTADO = ");
    annul.value("A").sql(" WHERE NDC.NDCCNS = ").value(note.NDCCNS.view());
    annul.sql(" AND NDC.COMPANIA = ").value(GLO::CIAUSR.view());
    // With this condition a note annulled meanwhile matches no row, while one row is expected. The
    // amounts are returned only after this mark succeeds, so a second annulment cannot take them
    // from the commitment twice.
    annul.sql(" AND NDC.ESTADO <> ").value("A");
    if (!unit.mark(annul.text(), 1,
                   "NO PUDO ACTUALIZAR ESTADO DE ANULADO EN NOTA " + note.N_NOTA.clip(),
                   refusalLine("NOTA", note.N_NOTA.view(), "YA ANULADA"))) {
      return;
    }
    returnPaidAmounts(unit, note);
  };
  posting::LoggedVoucherListener listener(
      flag, [&progress](std::string_view text) { progress.row(text); });
  outcome.result = resultOf(plimo::PostVoucher(work, listener));
  if (outcome.result == AnnulmentResult::Annulled) outcome.lines = work.lines;
  core::ShowProcessLog();
  return outcome;
}

}  // namespace kerv::orders
