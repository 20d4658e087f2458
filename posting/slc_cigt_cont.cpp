/*
 * Lets the user choose one global order from a list narrowed by an SQL filter. The constructor
 * declares the controls, SetupManagers ties the list to its key, locator and select button, and
 * LoadWindow builds the filter from the session values in GLO and reads the list. The third
 * party's name reaches a row through the shared PRO record, which is read again for the row's
 * order.
 */
#include "posting/slc_cigt_cont.h"

#include <string>

#include "core/exports.h"
#include "core/help_button.h"
#include "core/list_row.h"
#include "core/own_documents_filter.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::posting {
namespace {

using ui::Level;
using zunel::CIGT;
using zunel::CIGT_Record;

constexpr const char* kKey = "Kerv:SlcCIGTCont";
constexpr const char* kTitle = "Ordenes Globales para Contabilizar";
constexpr const char* kList = "?BROWSE:1";

// The global orders of the list. The list's view reads seven columns of CIGT.
// clang-format off
#define KERV_PENDING_GLOBAL_ORDERS(FIELD, CELL, READ)                                      \
  FIELD(N_CBTE, .heading = "Nro Cbte", .width = 64, .picture = "@s16")                     \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                   \
  CELL(zunel::PRO.RAZONSOCIAL, .heading = "Razón Social", .width = 240, .picture = "@s60") \
  FIELD(VALOR, .heading = "Valor", .width = 68, .picture = "@n-17.2", .align = Right)      \
  FIELD(FECHA, .heading = "Fecha", .width = 40, .picture = "@d6.")                         \
  READ(CNSCIGT) READ(COMPANIA) READ(CLASE)
// clang-format on
KERV_BROWSE_VIEW(PendingGlobalOrdersView, CIGT_Record, KERV_PENDING_GLOBAL_ORDERS)

class PendingGlobalOrders : public ui::ViewBrowse<PendingGlobalOrdersView> {
 public:
  explicit PendingGlobalOrders(ui::WindowManager& manager) : ViewBrowse(manager, kList, CIGT) {}

  // The name column takes its text from the PRO record, not from CIGT, so the third party must be
  // read before the row's cells are filled; otherwise the row would show the name left by an
  // earlier read.
  void SetQueueRecord() override { core::readThirdParty(CIGT.IDTERCERO); }
};

class SlcCIGTCont : public core::Procedure {
 public:
  SlcCIGTCont() : Procedure(kKey, kTitle), globalOrders_(*this) {
    ui::Window& w = window();
    w.list(kList).columns(PendingGlobalOrdersView::columns());
    w.button("?SELECT:2", "&Seleccionar").secure();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:2", "Por Cbte", "?CURRENTTAB");
    w.button("?CLOSE", "Salir").secure();
    w.button("?HELP", "Ayuda").secure();
    setCloseButton("?CLOSE");
  }

 protected:
  void SetupManagers() override {
    globalOrders_.AddSortOrder(CIGT.CIGTLLAVE, "?TAB:2");
    globalOrders_.AddStepLocator([](const CIGT_Record& r) { return r.IDTERCERO.str(); });
    globalOrders_.SetSelectButton("?SELECT:2");
  }
  void LoadWindow() override { ApplyPendingFilter(); }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?HELP") {
      core::showHelp(kKey);
    }
    return level;
  }

 private:
  // The company's global orders of the class and period with a paid line not yet posted,
  // for both classes. The class is the host's, or 'P' when the host gives none.
  void ApplyPendingFilter() {
    // The outcome is stored in the global, not in a local, so an earlier GLO::CLASE is overwritten
    // and stays changed after the filter is built. A host class of "C" gives "C"; a blank one
    // gives "P".
    GLO::CLASE = GLO::CLASE_NOM.blank() ? std::string("P") : GLO::CLASE_NOM.clip();
    core::SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND ").sql("A.CLASE = ").value(GLO::CLASE);
    filter.sql(" AND ").sql("A.ANO = ").value(GLO::ANO);
    filter.sql(" AND ").sql("A.MES = ").value(GLO::MES);
    // Both conditions must hold on the same CIGD row. An order with three lines, just one of them
    // in state 2 with a blank MCPCNS, is listed, and listed once, since IN does not multiply rows
    // as a join would.
    filter.sql(" AND ").sql("A.CNSCIGT IN(SELECT CIGD.CNSCIGT FROM CIGD WHERE ");
    filter.sql("CIGD.ESTADO = ").value("2");
    filter.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ").sql(" ) ");
    globalOrders_.SetFilter(core::joinFilter(filter.text(), core::ownDocumentsClause()));
    Reset(true);
  }

  PendingGlobalOrders globalOrders_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCCIGTCONT() { kerv::core::runProcedure<kerv::posting::SlcCIGTCont>(); }

// The key and title are written out again here as literals, so a change to kKey or kTitle has to
// be made in both places.
KERV_EXPORT(KERV_SLCCIGTCONT, "Kerv:SlcCIGTCont", "Ordenes Globales para Contabilizar", 2,
            [] { KERV_SLCCIGTCONT(); })
