/*
 * Shows the commitments that the lines of one order refer to, with the items of the highlighted
 * commitment below them. ShowOrderCommitments loads the order into the CIG buffer and its date
 * into GLO::FECHAORDEN before it starts the window, because the window takes its order from that
 * shared buffer and not from an argument. The filter is built from the buffer when the window
 * loads, and after each event the names belonging to the highlighted rows are copied into the
 * fields on display.
 */
#include "orders/slc_fct_cigd.h"

#include <string>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "orders/order_commitment_browses.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using ui::Level;
using zunel::FCT;
using zunel::FCT_Record;
using zunel::FCTI;
using zunel::FCTI_Record;

constexpr const char* kKey = "Kerv:SlcFCTCIGD";
constexpr const char* kTitle = "Compromisos Financieros";
constexpr const char* kCommitments = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

class SlcFCTCIGD : public core::Procedure {
 public:
  SlcFCTCIGD() : Procedure(kKey, kTitle), commitments_(*this, kCommitments), items_(*this, kItems) {
    ui::Window& w = window();
    w.string("?CIG:N_ORDEN", zunel::CIG.N_ORDEN, "@s16").prompt("Orden :");
    w.sheet("?CURRENTTAB");
    w.tab("?TAB1", "Por Tercero", "?CURRENTTAB");
    w.list(kCommitments).columns(OrderCommitmentsView::columns()).inside("?TAB1");
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60").inside("?TAB1");
    w.string("?LOC:COB", LOC.COB, "@s50").prompt("Cobrador :").inside("?TAB1");
    w.string("?LOC:ASE", LOC.ASE, "@s50").prompt("Vendedor :").inside("?TAB1");
    w.button("?SELECT", "&Seleccionar").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB2", "Items", "?SHEET2");
    w.list(kItems).columns(CommitmentItemsView::columns()).inside("?TAB2");
    w.string("?IPF:DESCRIPCION", zunel::IPF.DESCRIPCION, "@s60").inside("?TAB2");
    w.button("?CLOSE", "Sa&lir").secure();
    w.button("?HELP", "A&yuda").secure();
    setCloseButton("?CLOSE");
  }

 protected:
  void SetupManagers() override {
    // Compared in upper case, so "p" counts as "P". With any class other than P or C the title
    // given in the constructor stays.
    const std::string documentClass = upper(GLO::CLASE.clip());
    if (documentClass == "P") window().setTitle("Cuentas Por Pagar");
    if (documentClass == "C") window().setTitle("Cuentas Por Cobrar");
    commitments_.AddSortOrder(FCT.FCTLLAVE0);
    commitments_.SetSelectButton("?SELECT");
    items_.AddSortOrder(FCTI.FCTILLAVE);
    // Typed digits are matched against the instalment number as plain text, without leading zeros.
    items_.AddStepLocator([](const FCTI_Record& r) { return std::to_string(r.N_CUOTA); });
    // Ties the items to the highlighted commitment through CNSFCT, so moving in the upper list
    // changes what the lower one holds.
    core::RelateToParent(items_, commitments_, "A.CNSFCT", &FCT_Record::CNSFCT);
  }

  // The commitments the order's lines name, each once: a subquery, so that an order of any
  // number of lines fits the statement.
  void LoadWindow() override {
    // Set before Reset, so the lists are filled with this order's commitments from the start.
    core::SqlStatement filter("A.CNSFCT IN (SELECT CIGD.CNSFCT FROM CIGD WHERE CIGD.CNSCIG = ");
    filter.value(zunel::CIG.CNSCIG).sql(")");
    commitments_.SetFilter(filter.text());
    Reset(true);
    showHighlighted();
  }

  // The names shown are those of the rows highlighted, whatever moved the highlight.
  Level TakeEvent() override {
    const Level level = Procedure::TakeEvent();
    showHighlighted();
    return level;
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?HELP") core::showHelp(kKey);
    return level;
  }

 private:
  // PRO.RAZONSOCIAL and IPF.DESCRIPCION serve here as display fields: they are overwritten with
  // the notes of the rows, and no record is fetched.
  void showHighlighted() {
    const CommitmentNames names = commitments_.highlightedNote();
    zunel::PRO.RAZONSOCIAL = names.party;
    LOC.ASE = names.seller;
    LOC.COB = names.collector;
    zunel::IPF.DESCRIPCION = items_.highlightedNote();
    window().display();
  }

  struct Locals {
    CText<51> ASE;
    CText<51> COB;
  } LOC;
  OrderCommitments commitments_;
  CommitmentItems items_;
};

}  // namespace

void ShowOrderCommitments(std::string_view orderKey) {
  if (clip(orderKey).empty()) {
    ui::message("Marque el Comprobante que Desea Consultar Facturas", "Consultar Facturas",
                ui::Icon::Information, ui::OK);
    return;
  }
  zunel::CIG.clear();
  zunel::CIG.CNSCIG = clip(orderKey);
  // A failed read clears the buffer again, so no key without its record remains. The window still
  // opens, with the date of the empty buffer.
  if (zunel::CIG.get(zunel::CIG.CIGLLAVE0) != 0) zunel::CIG.clear();
  GLO::FECHAORDEN = zunel::CIG.FECHA;
  KERV_SLCFCTCIGD();
}

}  // namespace kerv::orders

void KERV_SLCFCTCIGD() { kerv::core::runProcedure<kerv::orders::SlcFCTCIGD>(); }

KERV_EXPORT(KERV_SLCFCTCIGD, "Kerv:SlcFCTCIGD", "Compromisos Financieros", 3,
            [] { KERV_SLCFCTCIGD(); })
