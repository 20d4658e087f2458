// The annulment of one posted order: its reversing voucher, the order, its lines and its
// imputations annulled, what it consumed given back, and the bank movement of its lines
// reversed, in one unit of work.
#include <string>
#include <vector>

#include "core/process_log.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "orders/annulment.h"
#include "orders/bank_movement_keys.h"
#include "orders/order_settings.h"
#include "orders/order_states.h"
#include "orders/reversing_voucher.h"
#include "outside/plimo/bank_movements.h"
#include "outside/plimo/order_release.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/voucher_writing.h"

namespace kerv::orders {
namespace {

using namespace zunel;

constexpr const char* kCaption = "Anulación de Ordenes";
constexpr const char* kOrderTable = "CIG";

bool directAnnulment(const CIG_Record& order) { return clip(order.IND_ANULADIRECTA.view()) == "1"; }
bool libraryApplication() { return clip(GLO::TP_APLICACION.view()) == "1"; }

// How many rows of the order's table a statement counts.
std::int64_t rowsOf(std::string_view table, std::string_view key) {
  core::SqlStatement count("SELECT COUNT(*) FROM ");
  count.sql(table).sql(" WHERE ").sql(table).sql(".CNSCIG = ").value(key);
  // -1 sets a failed count apart from a true zero, which is a normal answer for an order without
  // imputations.
  if (core::send(WDUM, count) != 0 || WDUM.next() != 0) return -1;
  // The leading "0" keeps stoll from throwing on a blank text: "" reads as 0 and "12", as "012",
  // still reads as 12.
  return std::stoll("0" + WDUM.C1.clip());
}

// One object serves one annulment. `run` hands PostVoucher two hooks that share the members:
// countRows stores the row counts, markAnnulled expects its updates to reach them, and the bank
// reversal leaves the cheque number for the outcome.
class OrderAnnulment {
 public:
  OrderAnnulment(const CIG_Record& order, Date accountingDate, AnnulmentProgress& progress)
      : order_(order), date_(accountingDate), progress_(progress) {}

  AnnulmentOutcome run(const std::vector<MCH_Record>& posted) {
    ReversalStyle style;
    style.table = kOrderTable;
    style.program = "Kerv:RptContableCIGAnula";
    style.lineDetail = upper("ANULACION DE ORDEN " + order_.N_CBTE.clip());
    style.headerDetail = style.lineDetail;
    style.batch = "COMPROBANTES";
    style.accountingDate = date_;
    // Only the setting value 1 turns the rounding on.
    style.roundToUnits = core::readNumber(RoundCIG) == 1;
    style.resetAgreement = true;
    style.noVoucherTypeLine =
        "COMPROBANTE " + GLO::COMPROBANTE.clip() + " CONTABLE NO ENCONTRADO (CBT)";
    style.noNumberLine =
        "NUMERO DE DOCUMENTO PARA COMPROBANTE " + GLO::COMPROBANTE.clip() + " NO GENERADO (CBTN)";
    style.kind = "ORDEN";
    style.document = order_.N_CBTE.clip();
    plimo::VoucherWork work = ReversingVoucher(posted, style);
    work.tables = plimo::kReleaseTables;
    // The bank tables are added after the assignment above, which replaces the whole list; in the
    // other order they would be lost.
    for (const char* table : {"MBC", "MBCD", "SBC"}) work.tables.emplace_back(table);
    work.prepare = [this](plimo::VoucherUnit& unit) { return countRows(unit); };
    // `work` is captured by reference so that markAnnulled gets the voucher header as it stands
    // when the hook runs, not as it is here. The bank movements take their document number from
    // it.
    work.marks = [this, &work](plimo::VoucherUnit& unit) { markAnnulled(unit, work.header); };

    std::uint8_t flag = 0;
    posting::LoggedVoucherListener listener(flag,
                                            [this](std::string_view text) { progress_.row(text); });
    AnnulmentOutcome outcome;
    outcome.result = resultOf(plimo::PostVoucher(work, listener));
    // `cheque_` may be set even though a later step fails, so it is handed over only when the
    // whole annulment went through.
    if (outcome.result == AnnulmentResult::Annulled) {
      outcome.lines = work.lines;
      outcome.chequeNumber = cheque_;
    }
    return outcome;
  }

 private:
  std::string number() const { return order_.N_ORDEN.clip(); }

  // Inside the unit: the order's lines and imputations as they are now.
  bool countRows(plimo::VoucherUnit& unit) {
    lines_ = rowsOf("CIGD", order_.CNSCIG.view());
    imputations_ = rowsOf("CIGH", order_.CNSCIG.view());
    // Without both counts the updates in annulStates would have no number to be held against, so
    // the unit stops before anything is marked.
    if (lines_ < 0 || imputations_ < 0) {
      unit.fail("ERROR AL LEER LAS LINEAS DE LA ORDEN " + number());
      return false;
    }
    return true;
  }

  // The steps run in order, each only if the one before it succeeded: agreement, states and
  // consumed amounts, bank movements. A step that fails records its reason in the unit.
  void markAnnulled(plimo::VoucherUnit& unit, const zunel::MCP_Record& voucher) {
    // The posted lines without a supply lot drop their agreement, as their copies do.
    core::SqlStatement agreement("UPDATE MCH SET MNJ_CONVENIO = ");
    agreement.value("N").sql(", CONVENIO = ").value("").sql(", CPTCONVENIO = ").value("");
    agreement.sql(" WHERE MCH.COMPANIA = ").value(GLO::CIAUSR.view());
    agreement.sql(" AND MCH.TABLA = ").value(kOrderTable);
    agreement.sql(" AND MCH.CNSTABLA = ").value(order_.CNSCIG.view());
    agreement.sql(" AND MCH.LOTE_SUMINISTRO = ").value("");
    if (!unit.run(agreement.text(), "ERROR AL ACTUALIZAR CONVENIO DE LA ORDEN " + number())) return;
    // The direct annulment of the library's installation sets the states by itself; otherwise
    // the release sets them (so the direct statements after it would change nothing) and gives
    // back what the order consumed.
    const bool released = directAnnulment(order_) && libraryApplication() ? annulStates(unit)
                                                                          : giveBackConsumed(unit);
    // Both ways of annulling lead here, so the bank movements are reversed whether the states were
    // set directly or by the release.
    if (released) reverseBankMovements(unit, voucher);
  }

  // The order live, every line and imputation not yet annulled: all to 'A'.
  bool annulStates(plimo::VoucherUnit& unit) {
    const std::string failLine = "ERROR AL ACTUALIZAR ESTADO DE ANULADO (CIG)";
    core::SqlStatement order("UPDATE CIG SET ESTADO = ");
    order.value(kOrderAnnulled).sql(" WHERE CIG.CNSCIG = ").value(order_.CNSCIG.view());
    // An order annulled or reversed since annullableOrder read it matches no row, while one is
    // expected. This update comes first so that such an order is refused before its lines are
    // touched.
    order.sql(" AND CIG.ESTADO = ").value(kOrderLive);
    if (!unit.mark(order.text(), 1, failLine, refusalLine("ORDEN", number(), "YA ANULADA"))) {
      return false;
    }
    core::SqlStatement lines("UPDATE CIGD SET ESTADO = ");
    lines.value(kLineAnnulled).sql(" WHERE CIGD.CNSCIG = ").value(order_.CNSCIG.view());
    // The statement has no state condition, so it is held against every line countRows found: with
    // 3 lines counted, 3 changed rows are expected.
    if (!unit.mark(lines.text(), lines_, failLine)) return false;
    // An order without imputations is complete at this point; it is a success, not a failure.
    if (imputations_ == 0) return true;
    core::SqlStatement imputations("UPDATE CIGH SET ESTADO = ");
    imputations.value(kOrderAnnulled).sql(" WHERE CIGH.CNSCIG = ").value(order_.CNSCIG.view());
    return unit.mark(imputations.text(), imputations_, failLine);
  }

  // What the order consumed, given back: the notes it applied, the commitment items it paid,
  // its retention items; by the library (REVCIG) in its installation, else by the release.
  bool giveBackConsumed(plimo::VoucherUnit& unit) {
    // Reached by any order without the direct mark, and also by one with it when the installation
    // is not the library's; that one goes on to ReleaseOrder.
    if (libraryApplication()) {
      // REVCIG is given the mode but no key, so the order must be put in the shared CIG buffer
      // before the call.
      CIG.record() = order_;
      std::string failure;
      if (plimo::REVCIG("A", &failure) == 0) return true;
      // A failure that comes without a text still gets a line naming the order, so the log never
      // shows an empty reason.
      unit.fail(failure.empty() ? refusalLine("ORDEN", number(), "NO ANULADA (REVCIG)") : failure);
      return false;
    }
    const plimo::ReleaseOutcome release =
        plimo::ReleaseOrder(order_.CNSCIG.view(), plimo::ReleaseMode::Annul);
    if (release.done) return true;
    unit.fail(release.failure);
    return false;
  }

  // Every line whose bank movement was made: its movement reversed.
  void reverseBankMovements(plimo::VoucherUnit& unit, const zunel::MCP_Record& voucher) {
    core::SqlStatement query("SELECT * FROM CIGD WHERE CIGD.CNSCIG = ");
    query.value(order_.CNSCIG.view()).sql(" AND CIGD.TABLA = ").value(kBankMovementTable);
    // The fixed row order settles which movement comes first, and with it which cheque number the
    // outcome shows.
    query.sql(" ORDER BY CIGD.IDFILA");
    if (core::send(CIGD, query) != 0) {
      unit.fail("CIGD " + clip(data::lastError().driverMessage));
      return;
    }
    std::vector<CIGD_Record> lines;
    while (CIGD.next() == 0) lines.push_back(CIGD.record());
    for (const CIGD_Record& line : lines) {
      // A line may name the bank table and still carry no movement key; there is nothing to
      // reverse for it.
      if (line.TABLACNS.blank()) continue;
      progress_.row("Reversando Movimiento Bancario " + line.TABLACNS.clip());
      FPF.clear();
      FPF.FORMAPAGO = line.FORMAPAGO;
      // The form only supplies a description. If it is missing the description goes blank and the
      // movement is reversed all the same.
      if (FPF.get(FPF.FPFLLAVE) != 0) FPF.clear();
      plimo::InverMbcArgs DTO;
      DTO.CNSMBC = line.TABLACNS.clip();
      // The reversal carries the key, type, number and period of the reversing voucher, not those
      // of the voucher first posted for the order.
      DTO.COMPROBANTE = voucher.COMPROBANTE;
      DTO.DOCUMENTO = voucher.DOCUMENTO;
      DTO.MCPCNS = voucher.MCPCNS;
      DTO.ANOCNT = voucher.ANO;
      DTO.MESCNT = voucher.MES;
      DTO.DSC_FPF = FPF.DESCRIPCION.clip();
      if (plimo::INVER_MBC(DTO, movementKeys()) != 0) {
        unit.fail("ERROR AL REVERSAR EL MOVIMIENTO BANCARIO " + line.TABLACNS.clip() +
                  " DE LA ORDEN " + number());
        // The first movement that cannot be reversed ends the loop; the lines after it are not
        // tried, since the unit has already failed.
        return;
      }
      // The number is read from the MBC buffer after the call, and the first non-blank one is
      // kept: movements with "", "1001" and "1002" give "1001".
      if (cheque_.empty()) cheque_ = MBC.N_CHEQUE.clip();
    }
  }

  // A copy, because the shared CIG buffer can be loaded with something else while the steps run;
  // REVCIG gets its order back from here.
  const CIG_Record order_;
  const Date date_;
  AnnulmentProgress& progress_;
  std::int64_t lines_ = 0, imputations_ = 0;
  std::string cheque_;
};

// The order of the company with the key, when it may be annulled; else the reason, logged.
bool annullableOrder(std::string_view key, CIG_Record& order) {
  std::uint8_t flag = 0;
  CIG.clear();
  CIG.CNSCIG = key;
  // An order of another company is reported as not found, the same as a missing key.
  if (CIG.get(CIG.CIGLLAVE0) != 0 || !textEqual(CIG.COMPANIA.view(), GLO::CIAUSR.view())) {
    core::writeProcessLog(refusalLine("ORDEN", key, "NO ENCONTRADA"), flag);
    return false;
  }
  // Filled before the state is looked at, so the caller may use `order` only when the function
  // returns true.
  order = CIG.record();
  const std::string state = clip(order.ESTADO.view());
  if (state == kOrderAnnulled) {
    core::writeProcessLog(refusalLine("ORDEN", order.N_ORDEN.view(), "YA ANULADA"), flag);
    return false;
  }
  // Only a blank state passes. Anything else that is not the annulled state is reported as
  // reversed.
  if (!state.empty()) {
    core::writeProcessLog(
        refusalLine("ORDEN", order.N_ORDEN.view(), "REVERSADA, NO SE PUEDE ANULAR"), flag);
    return false;
  }
  return true;
}

}  // namespace

AnnulmentOutcome AnnulOrder(std::string_view key, Date accountingDate,
                            AnnulmentProgress& progress) {
  AnnulmentOutcome outcome;
  core::ResetProcessLog();
  // A missing date, zero or below, becomes today's before it reaches the voucher.
  if (accountingDate <= 0) accountingDate = today();
  CIG_Record order;
  if (!annullableOrder(key, order)) {
    core::ShowProcessLog();
    return outcome;
  }
  core::readThirdParty(order.IDTERCERO.view());
  outcome.thirdParty = clip(left(order.IDTERCERO.clip() + " " + PRO.RAZONSOCIAL.clip(), 80));

  std::vector<MCH_Record> posted;
  // On a period refusal the outcome keeps the third party already set, and the process log is not
  // shown.
  if (!PostedBeforeSelectedPeriod(kOrderTable, order.CNSCIG.view(), "Orden", order.N_CBTE.view(),
                                  kCaption, posted)) {
    outcome.result = AnnulmentResult::PeriodRefused;
    return outcome;
  }
  // The outcome of `run` replaces the whole structure and has no third party in it, so the text is
  // saved here and put back afterwards.
  const std::string thirdParty = outcome.thirdParty;
  outcome = OrderAnnulment(order, accountingDate, progress).run(posted);
  outcome.thirdParty = thirdParty;
  core::ShowProcessLog();
  return outcome;
}

}  // namespace kerv::orders
