/*
 * Shows commitments in one list and the items of the highlighted one in a second, and hands the
 * chosen commitment to the caller. SetupManagers relates the two lists; LoadWindow and each change
 * of class then rebuild the commitments' SQL filter and reset the window. A choice travels through
 * the shared FCT record: the highlighted row is copied there first, and only then is the response
 * set to completed.
 */
#include "posting/slc_fct_cont.h"

#include <string>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/list_row.h"
#include "core/own_documents_filter.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tab_entry.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "posting/document_items.h"
#include "posting/pending_documents_window.h"

namespace kerv::posting {
namespace {

using ui::Level;
using zunel::FCT;
using zunel::FCT_Record;
using zunel::FCTI;
using zunel::FCTI_Record;

constexpr const char* kKey = "Kerv:SlcFCTCont";
constexpr const char* kTitle = "Compromisos Financieros por Contabilizar";
// The control's declaration, the browse and the export all use this name, so they refer to the
// same list.
constexpr const char* kCommitments = "?BROWSE:1";

// The commitments of the list, each with its third party's name. The list's view reads
// thirteen columns of FCT. A filter the database refuses is shown in a stop and leaves the
// list empty.
// clang-format off
#define KERV_PENDING_COMMITMENTS(FIELD, CELL, READ)                                            \
  FIELD(CNSFCT, .heading = "Consecutivo", .picture = "@s40", .hidden = true)                   \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                       \
  CELL(zunel::PRO.RAZONSOCIAL, .heading = "Razón Social", .width = 200, .picture = "@s60")     \
  FIELD(N_FACTURA, .heading = "Factura", .width = 64, .picture = "@s16")                       \
  FIELD(F_FACTURA, .heading = "Emision", .width = 44, .picture = "@d6.")                       \
  FIELD(F_VENCE, .heading = "Vencimiento", .width = 44, .picture = "@d6.")                     \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 76, .picture = "@n-19.2", .align = Right) \
  FIELD(VR_FACTURA, .heading = "Valor", .width = 76, .picture = "@n19.2", .align = Right)      \
  FIELD(ACUM_PAG, .heading = "Acumulado", .width = 76, .picture = "@n-19.2", .align = Right)   \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 30, .picture = "@s2")                  \
  FIELD(TIPO_CAL, .heading = "Tipo de Calendario", .width = 30, .picture = "@s1")              \
  FIELD(ESTADO, .heading = "Estado", .width = 20, .picture = "@s1")                            \
  FIELD(EST_CONTAB, .heading = "Estado Contabilización", .width = 20, .picture = "@s1")        \
  READ(USUARIO)
// clang-format on
KERV_BROWSE_VIEW(PendingCommitmentsView, FCT_Record, KERV_PENDING_COMMITMENTS)

class PendingCommitments : public ui::ViewBrowse<PendingCommitmentsView> {
 public:
  explicit PendingCommitments(ui::WindowManager& manager)
      : ViewBrowse(manager, kCommitments, FCT) {}

  // The name column reads the shared PRO record, so PRO has to hold this row's third party before
  // the cells are filled.
  void SetQueueRecord() override { core::readThirdParty(FCT.IDTERCERO); }

  // The highlighted commitment into the record buffer; false when no row is highlighted.
  bool takeHighlighted() {
    // Rows count from one, and zero stands for no highlight. Returning before takeRow leaves the
    // FCT record as it was, and the caller then sets no completed response.
    const std::size_t row = highlighted();
    if (row == 0) return false;
    takeRow(row);
    return true;
  }

 protected:
  // A non-zero result from the base read is treated as a refusal by the database. The reaction is
  // given the filter text, and the result is zero on both paths, so the caller of load does not
  // see the error code.
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    if (ViewBrowse::load(where, key, limit) == 0) return 0;
    core::react(core::filterStop(), filter());
    return 0;
  }
};

// Every item of the highlighted commitment, posted and retention items included, with the
// imputation's description and the item's balance.
// clang-format off
#define KERV_COMMITMENT_ITEMS(FIELD, CELL, READ)                                                         \
  FIELD(N_CUOTA, .heading = "Cuota Número", .width = 30, .picture = "@n2", .align = Right)               \
  FIELD(IMPUTACION, .heading = "Imputacion", .width = 80, .picture = "@s30")                             \
  CELL(zunel::IPF.DESCRIPCION, .heading = "Descripcion", .width = 160, .picture = "@s60")                \
  FIELD(F_P_C, .heading = "Fecha de Pago / Cobro :", .width = 44, .picture = "@d6.")                     \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 68, .picture = "@n17.2", .align = Right)            \
  FIELD(ACUM_PAG, .heading = "Acumulado Pagado", .width = 68, .picture = "@n17.2", .align = Right)       \
  CELL((r.VR_TOTAL - r.ACUM_PAG), .heading = "Saldo", .width = 68, .picture = "@n-17.2", .align = Right) \
  FIELD(DB_CR, .heading = "Db/Cr", .width = 20, .picture = "@s2")                                        \
  FIELD(MCPCNS, .heading = "NroContable", .width = 120, .picture = "@s40")
// clang-format on
KERV_BROWSE_VIEW(CommitmentItemsView, FCTI_Record, KERV_COMMITMENT_ITEMS)

using CommitmentItems = DocumentItems<CommitmentItemsView>;

class SlcFCTCont : public PendingDocumentsWindow {
 public:
  SlcFCTCont() : PendingDocumentsWindow(kKey, kTitle), commitments_(*this), items_(*this, FCTI) {
    ui::Window& w = window();
    w.list(kCommitments).columns(PendingCommitmentsView::columns());
    w.button("?EVOEXPORTAR", "E&xportar Compromisos", "export.ico").secure();
    DeclareClassChoice();
    DeclareClassName();
    DeclareCloseAndHelp("?CLOSE", "Sa&lir", "?HELP", "A&yuda");
    CommitmentItems::Declare(w, "Items");
    w.sheet("?CURRENTTAB");
    // This entry is bound to the record's own field, so typed text and a row taken into FCT share
    // the same storage. The invoice entry below uses nFactura_ and leaves the record alone.
    core::declareTabEntry(w, {"?TAB:TERCERO", "Por Tercero", "?FCT:IDTERCERO", "Tercero :", "@s20"},
                          FCT.IDTERCERO);
    w.button("?SELECT", "&Seleccionar").inside("?TAB:TERCERO").secure();
    core::declareTabEntry(w, {"?TAB:FACTURA", "Por Factura", "?LOC:N_FACTURA", "Factura :", "@s16"},
                          nFactura_);
  }

 protected:
  void SetupManagers() override {
    // This is the only sort order and it names no tab, so both tabs work on the same key and
    // differ in the locator their entry uses.
    commitments_.AddSortOrder(FCT.FCTLLAVE0);
    commitments_.AddLocator("?FCT:IDTERCERO",
                            [](const FCT_Record& r) { return r.IDTERCERO.str(); });
    commitments_.AddLocator("?LOC:N_FACTURA",
                            [](const FCT_Record& r) { return r.N_FACTURA.str(); });
    items_.AddSortOrder(FCTI.FCTILLAVE);
    // The locator compares text, so the number is converted without padding: instalment 3 becomes
    // "3".
    items_.AddStepLocator([](const FCTI_Record& r) { return std::to_string(r.N_CUOTA); });
    // Keeps the items to those whose CNSFCT equals the highlighted commitment's. The commitments
    // view therefore has to go on reading CNSFCT, although its column is hidden.
    core::RelateToParent(items_, commitments_, "A.CNSFCT", &FCT_Record::CNSFCT);
  }

  void LoadWindow() override {
    PendingDocumentsWindow::LoadWindow();
    // The select button stays in view; it can only choose when a choice was asked for.
    if (Request != ui::SelectRequest) window().control("?SELECT").disable();
    ApplyPendingFilter();
  }

  // The class is written into the SQL text, so a new choice needs a new filter. While
  // GLO::CLASE_NOM is not blank it wins, and rebuilding gives the same class as before.
  void ClassChanged() override { ApplyPendingFilter(); }

  Level TakeAccepted() override {
    const Level level = PendingDocumentsWindow::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?EVOEXPORTAR") {
      Update();
      // The export is described by the same view as the list, so a column added to the view's
      // macro reaches both.
      core::ExportBrowse(*this, commitments_, kCommitments,
                         core::viewExport<PendingCommitmentsView>());
    } else if (control == "?SELECT") {
      // The request is tested first, so without a select request the highlighted row is not copied
      // here. With one, the response changes only after the copy succeeds, and a caller that sees
      // it completed can read FCT.
      if (Request == ui::SelectRequest && commitments_.takeHighlighted()) {
        SetResponse(ui::RequestCompleted);
      }
    }
    return level;
  }

 private:
  // The company's live commitments of the class with an item that is not a retention and
  // carries no voucher key, of every period; only the user's own when he may see no others.
  // The class is the host's, or, when the host gives none, the one chosen in the window.
  void ApplyPendingFilter() {
    const std::string documentClass =
        GLO::CLASE_NOM.blank() ? GLO::CLASE.clip() : GLO::CLASE_NOM.str();
    core::SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND ").sql("A.CLASE = ").value(documentClass);
    // No AND is written before the own-documents clause, so that clause has to bring its own
    // connective. When it is blank, clipping leaves nothing behind and the next condition follows
    // directly.
    filter.sql(" AND ").sql("A.ESTADO = ").value(" ").sql(clip(core::ownDocumentsClause()));
    // One item must meet both conditions. Take a commitment with a keyed item and an unkeyed one
    // whose N_NOTA is "R": it is not listed. Add an unkeyed item with N_NOTA "1" and it is, once,
    // however many such items it has.
    filter.sql(" AND ").sql("A.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI WHERE ");
    filter.sql("FCTI.MCPCNS = ").value(" ").sql(" AND ").sql("FCTI.N_NOTA <>").value("R");
    filter.sql(" )");
    // The filter has to be in place before Reset, which reads the list with it.
    commitments_.SetFilter(clip(filter.text()));
    Reset(true);
  }

  CText<17> nFactura_;
  // Members are built in this order and destroyed in reverse, so the items browse, which is
  // related to this one, goes first.
  PendingCommitments commitments_;
  CommitmentItems items_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCFCTCONT() { kerv::core::runProcedure<kerv::posting::SlcFCTCont>(); }

// These literals repeat kKey and kTitle and have to be changed together with them.
KERV_EXPORT(KERV_SLCFCTCONT, "Kerv:SlcFCTCont", "Compromisos Financieros por Contabilizar", 2,
            [] { KERV_SLCFCTCONT(); })
