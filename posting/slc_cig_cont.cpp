#include "posting/slc_cig_cont.h"

#include <string>

#include "core/exports.h"
#include "core/help_button.h"
#include "core/list_row.h"
#include "core/own_documents_filter.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "core/tab_entry.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::posting {
namespace {

using ui::Level;
using zunel::CIG;
using zunel::CIG_Record;

constexpr const char* kKey = "Kerv:SlcCIGCont";
constexpr const char* kTitle = "Ordenes para Contabilizar";

// The orders of the list. The list's view reads twelve columns of CIG.
// clang-format off
#define KERV_PENDING_ORDERS(FIELD, CELL, READ)                                             \
  FIELD(N_ORDEN, .heading = "Orden", .width = 64, .picture = "@s16")                       \
  FIELD(N_CBTE, .heading = "Comprobante", .width = 64, .picture = "@s16")                  \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                   \
  CELL(zunel::PRO.RAZONSOCIAL, .heading = "Razón Social", .width = 240, .picture = "@s60") \
  FIELD(VALOR, .heading = "Valor", .width = 68, .picture = "@n-17.2", .align = Right)      \
  FIELD(FECHA, .heading = "Fecha", .width = 40, .picture = "@d6.")                         \
  FIELD(TIPO, .heading = "Tipo Recaudo", .width = 20, .picture = "@s2")                    \
  /* the order line's state: the list reads no order line */                               \
  CELL("", .heading = "Estado", .width = 20, .picture = "@s1")                             \
  FIELD(CNSCIG, .heading = "Nro Interno", .width = 160, .picture = "@s40")                 \
  /* the order line's voucher key: likewise */                                             \
  CELL("", .heading = "nrocontable", .width = 160, .picture = "@s40")                      \
  FIELD(ESTADO, .heading = "Estado", .width = 20, .picture = "@s1")                        \
  READ(COMPANIA) READ(CLASE) READ(CAJA) READ(TURNO)
// clang-format on
KERV_BROWSE_VIEW(PendingOrdersView, CIG_Record, KERV_PENDING_ORDERS)

class PendingOrders : public ui::ViewBrowse<PendingOrdersView> {
 public:
  explicit PendingOrders(ui::WindowManager& manager) : ViewBrowse(manager, "?BROWSE:1", CIG) {}

  void SetQueueRecord() override { core::readThirdParty(CIG.IDTERCERO); }
};

class SlcCIGCont : public core::Procedure {
 public:
  SlcCIGCont() : Procedure(kKey, kTitle), orders_(*this) {
    ui::Window& w = window();
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").dropDown(true);
    w.prompt("?GLO:CLASE:PROMPT:2", "Compromiso por :");
    w.list("?BROWSE:1").columns(PendingOrdersView::columns());
    w.button("?SELECT:2", "&Seleccionar").secure();
    w.sheet("?CURRENTTAB");
    core::declareTabEntry(w, {"?TAB:6", "Por Tercero", "?LOC:TERCERO", "Tercero :", "@s15"},
                          tercero_);
    core::declareTabEntry(w, {"?TAB:3", "Por Comprobante", "?LOC:CBTE", "Comprobante :", "@s16"},
                          cbte_);
    w.button("?CLOSE", "Salir").secure();
    w.button("?HELP", "Ayuda").secure();
    setCloseButton("?CLOSE");
  }

 protected:
  void SetupManagers() override {
    orders_.AddSortOrder(CIG.CIGLLAVE1, "?TAB:6");
    orders_.AddSortOrder(CIG.CIGLLAVE, "?TAB:3");
    orders_.AddLocator("?LOC:TERCERO", [](const CIG_Record& r) { return r.IDTERCERO.str(); });
    orders_.AddLocator("?LOC:CBTE", [](const CIG_Record& r) { return r.N_CBTE.str(); });
    orders_.SetSelectButton("?SELECT:2");
  }
  void LoadWindow() override { ApplyPendingFilter(true); }

  Level Ask() override {
    ApplyClassChoice("?GLO:CLASE");
    window().display();
    return Procedure::Ask();
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?GLO:CLASE") {
      window().update("?GLO:CLASE");
      ApplyPendingFilter(false);
    } else if (control == "?LOC:TERCERO" || control == "?LOC:CBTE") {
      // The entry has positioned the list on the first order that matches what was typed;
      // the list is read again and keeps that place.
      window().update(control);
      const int place = window().control("?BROWSE:1").selected();
      ApplyPendingFilter(false);
      window().control("?BROWSE:1").select(place);
    } else if (control == "?HELP") {
      core::showHelp(kKey);
    }
    return level;
  }

 private:
  // The company's orders of the class and period with a line waiting to be posted: paid
  // lines of payment orders outside any global order, authorized lines of collection orders.
  // The class is the host's, or, when the host gives none, the one chosen in the window.
  void ApplyPendingFilter(bool opening) {
    if (!GLO::CLASE_NOM.blank()) {
      GLO::CLASE = GLO::CLASE_NOM;
    } else if (opening) {
      GLO::CLASE = "P";
    }
    const std::string documentClass =
        GLO::CLASE_NOM.blank() ? GLO::CLASE.clip() : GLO::CLASE_NOM.clip();
    const bool payments = documentClass == "P";
    core::SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND ").sql("A.CLASE = ").value(documentClass);
    if (payments) filter.sql(" AND ").sql("A.CNSCIGT = ").value(" ");
    filter.sql(" AND ").sql("A.ANO = ").value(GLO::ANO);
    filter.sql(" AND ").sql("A.MES = ").value(GLO::MES);
    filter.sql(" AND ").sql("A.CNSCIG IN(SELECT CIGD.CNSCIG FROM CIGD WHERE ");
    filter.sql("CIGD.ESTADO = ").value(payments ? "2" : "1");
    filter.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ").sql(" ) ");
    orders_.SetFilter(core::joinFilter(filter.text(), core::ownDocumentsClause()));
    Reset(true);
  }

  CText<16> tercero_;
  CText<17> cbte_;
  PendingOrders orders_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCCIGCONT() { kerv::core::runProcedure<kerv::posting::SlcCIGCont>(); }

KERV_EXPORT(KERV_SLCCIGCONT, "Kerv:SlcCIGCont", "Ordenes para Contabilizar", 2,
            [] { KERV_SLCCIGCONT(); })
