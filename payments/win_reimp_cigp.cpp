/*
 * Lists paid orders of one form, bank and date range and prints the marked ones again. LoadList
 * needs form, bank and both dates, and fills the list from two statements, single orders then
 * global ones. ProcessReprint passes RunMarkedPayments a callback that may write the transfer file
 * first and then prints in the format chosen by the form's kind or class. FPF is one shared
 * record, so the form is fetched again before its fields are read.
 */
#include "payments/win_reimp_cigp.h"

#include "core/exports.h"
#include "core/sql_statement.h"
#include "outside/siblings/payment_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/bank_routing.h"
#include "payments/payment_lists.h"
#include "payments/print_policies.h"
#include "payments/reprint_vouchers.h"
#include "payments/reprint_window.h"
#include "payments/typed_payment_keys.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::payments {
namespace {

using namespace zunel;

constexpr const char* kKey = "Kerv:WinReImpCIGp";
constexpr const char* kStopped = "Proceso no Continuado";

class WinReImpCIGp : public ReprintWindow {
 public:
  WinReImpCIGp() : ReprintWindow(kKey, "ReImpresion de Ordenes de Egreso"), print_({}) {
    ui::Window& w = window();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    w.entry(kFormEntry, PAGO, "@s19").prompt("Forma de Pago :").secure();
    w.button("?CallLookup:3", "...").secure();
    w.entry(kBankEntry, BANCO, "@s10").prompt("Banco :").secure();
    w.button("?CallLookup", "...").secure();
    w.string("?BCO:DESCRIPCION", BCO.DESCRIPCION, "@s30");
    DeclareCommonControls();
    DeclareMarkAndPrintButtons();
    // TakeAccepted asks for these as numbers 2 and 3, so their order counts, and so does any
    // lookup added before them.
    addLookup([] { oskup::SLCFPF("P"); });
    addLookup(oskim::BRWBCO);
  }

 protected:
  void LoadWindow() override {
    ReprintWindow::LoadWindow();
    ApplyClassChoice("?GLO:CLASE");
    tipBancolombia_ = readTipBancolombia();
    GLO::VARIABLEALFA = "P";
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = ReprintWindow::TakeAccepted();
    const auto is = [this](const char* name) { return isAccepted(name); };
    if (is("?LOC:F_D") || is("?C1") || is("?LOC:F_H") || is("?C2")) {
      LoadList();
    } else if (is(kFormEntry) || is("?CallLookup:3")) {
      Update();
      if (CheckTypedForm(*this, PAGO, 2, is("?CallLookup:3"))) LoadList();
    } else if (is(kBankEntry) || is("?CallLookup")) {
      Update();
      if (CheckTypedBank(*this, BANCO, 3, is("?CallLookup"))) LoadList();
    }
    return level;
  }

  // The paid single orders, then the generated global orders, of the form and bank.
  void LoadList() override {
    // With one of the four missing the rows already shown stay, and no message is given.
    if (clip(PAGO.view()).empty() || clip(BANCO.view()).empty() || LOC.F_D <= 0 || LOC.F_H <= 0)
      return;
    ClearRows();
    LoadRows(ListStatement(false), [](ReprintRow& r) { r.ESTADO = "N"; });
    LoadRows(ListStatement(true), [](ReprintRow& r) { r.ESTADO = "G"; });
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    SortByTab();
    if (LIST.records() > 0) selectRow(1);
    Reset(true);
  }

  // The kind goes with the key: the bank file pays a global order through its lines.
  void HandOver(const ReprintRow& row, GLO::QGCIG_Record& entry) override {
    ReprintWindow::HandOver(row, entry);
    entry.TABLA = "CIG";
    entry.ESTADO = row.ESTADO.view();
  }

  AfterRun RunHanded(ReprintQueue& orders) override {
    ProcessReprint(orders);
    GLOBALRESPONSE = ui::RequestCompleted;
    SortByTab();
    // No table was written, so the listed rows still hold good.
    return AfterRun::KeepRows;
  }

 private:
  core::SqlStatement ListStatement(bool global) const {
    // The columns and the date expression are both built on this table name, so one method serves
    // either kind.
    const std::string t = orderTable(global);
    const std::string columns = ReprintRow::select(t);
    core::SqlStatement q =
        PaymentListStatement(global, columns, PAGO.view(), BANCO.view(), listedOrderClass());
    q.sql(" AND ").sql("CIGD.ESTADO = ").value("2");
    // The whole concatenation operator joins the date texts on both databases.
    const std::string date = t + ".ANO || " + t + ".MES || " + t + ".DIA";
    // Both ends belong to the range, and year first makes text order follow date order.
    q.sql(" AND ").sql(date + " <= ").value(dateText(LOC.F_H));
    q.sql(" AND ").sql(date + " >= ").value(dateText(LOC.F_D));
    GroupPaymentList(q, global, columns, "N_CBTE");
    return q;
  }

  // The run: the queue and its texts, the transfer file when the user wants it written again,
  // then the print by the form's kind and class. Writes no table.
  void ProcessReprint(const ReprintQueue& orders) {
    // The last marked row gives the branch and account of the transfer file, which needs at least
    // one mark. The pointer looks into LIST, so the list must not be reloaded or sorted before the
    // callback has used it.
    const ReprintRow* lastMarked = nullptr;
    for (const ReprintRow& r : LIST)
      if (r.MARCA != 0) lastMarked = &r;
    RunMarkedPayments(orders, LIST, "R", [&](const std::string& form, const std::string& kind) {
      bool bankFile = false;
      if (kind == "T" || kind == "I") {
        // No is the default: the orders are then printed without a new file.
        if (ui::message("Las ordenes ya tienen archivo de transferencia.|Desea generar el archivo "
                        "de transferencia de nuevo ?",
                        "Reimpresion", ui::Icon::Question, ui::Yes | ui::No, ui::No) == ui::Yes) {
          bankFile = true;
          // A file that is not routed ends the callback before anything is printed.
          if (!RouteBankFile({BANCO.clip(), lastMarked->SUCURSAL.clip(), lastMarked->CUENTA.clip(),
                              tipBancolombia_}))
            return;
        }
      }
      bool chosen = false;  // the kind or the class chose a format
      const auto printWith = [&](bool cheque) {
        // Set before the format is looked at, so that a blank format, told here, is not told again
        // by the last check.
        chosen = true;
        FetchPaymentForm(form);
        // FMTCHQ serves kind "C" and class "CH"; FMTCBTE serves kinds "T", "I", "O" and "M" and
        // class "CO".
        const std::string format = (cheque ? FPF.FMTCHQ : FPF.FMTCBTE).clip();
        if (format.empty()) {
          TellFormatMissing();
          return;
        }
        print_.PrintWithFormat(format, [this] { ReprintOrderVouchers(print_); });
      };
      if (kind == "T" || kind == "I" || kind == "O" || kind == "M") printWith(false);
      if (kind == "C") printWith(true);
      // Fetched again because printing may have moved FPF to another record, and the class is read
      // from it next.
      FetchPaymentForm(form);
      const std::string paymentClass = upper(FPF.CLASEPAGO.clip());
      if (paymentClass == "CO") {
        // After a new bank file, class "CO" goes on to print if GLOBALRESPONSE reports completion;
        // without a file the response is not looked at.
        if (bankFile && GLOBALRESPONSE != ui::RequestCompleted) {
          ui::message("Cancelado en Creacion ", kStopped, ui::Icon::Information);
          return;
        }
        printWith(false);
      } else if (paymentClass == "CH") {
        printWith(true);
      }
      // Told when neither the kind nor the class is one of those above.
      if (!chosen) TellFormatMissing();
    });
  }

  CText<20> PAGO;
  CText<11> BANCO;
  // Read once in LoadWindow, for the bank file.
  std::string tipBancolombia_;
  PolicyPrint print_;
};

}  // namespace
}  // namespace kerv::payments

void KERV_WINREIMPCIGP() { kerv::core::runProcedure<kerv::payments::WinReImpCIGp>(); }

KERV_EXPORT(KERV_WINREIMPCIGP, "Kerv:WinReImpCIGp", "ReImpresion de Ordenes de Egreso", 6,
            [] { KERV_WINREIMPCIGP(); })
