#include "posting/slc_ndc_cont.h"

#include <string>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/list_row.h"
#include "core/noted_browse.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "core/tab_entry.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "posting/document_items.h"
#include "posting/pending_documents_window.h"

namespace kerv::posting {
namespace {

using ui::Level;
using zunel::NDC;
using zunel::NDC_Record;
using zunel::NDCH;
using zunel::NDCH_Record;

constexpr const char* kKey = "Kerv:SlcNDCCont";
constexpr const char* kTitle = "Consulta Notas Financieras por Contabilizar";
constexpr const char* kNotes = "?BROWSE:1";
constexpr const char* kThirdPartyLocator = "?NDC:IDTERCERO";

// The notes of the list, each with its third party's name. The list's view reads eleven
// columns of NDC. The order by class and third party shows only the notes of the working
// class.
// clang-format off
#define KERV_PENDING_NOTES(FIELD, CELL, READ)                                                         \
  FIELD(N_NOTA, .heading = "Nota No.", .width = 64, .picture = "@s16")                                \
  FIELD(CLASENOTA, .heading = "Clase de Nota", .width = 20, .picture = "@s1")                         \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s21")                              \
  FIELD(FECHA, .heading = "Fecha de  Nota :", .width = 44, .picture = "@d6.")                         \
  FIELD(VALORT, .heading = "Total", .width = 64, .picture = "@n15.2", .align = Right)                 \
  FIELD(ACUMPAG, .heading = "Pagado", .width = 60, .picture = "@n-14.2", .align = Right)              \
  CELL((r.VALORT - r.ACUMPAG), .heading = "Saldo", .width = 60, .picture = "@n-14.2", .align = Right) \
  FIELD(OBSERVACIONES, .heading = "Observaciones", .width = 200, .picture = "@s255")                  \
  FIELD(NDCCNS, .heading = "Consecutivo", .width = 160, .picture = "@s40")                            \
  READ(ESTADO) READ(COMPANIA) READ(CLASE)
// clang-format on
KERV_BROWSE_VIEW(PendingNotesView, NDC_Record, KERV_PENDING_NOTES)

// The notes, each kept with its third party's name to show while it is highlighted.
class PendingNotes : public core::NotedBrowse<PendingNotesView, std::string> {
 public:
  explicit PendingNotes(ui::WindowManager& manager) : NotedBrowse(manager, kNotes, NDC) {}

 protected:
  std::string note() override {
    core::readThirdParty(NDC.IDTERCERO);
    return zunel::PRO.RAZONSOCIAL.str();
  }

  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    std::string ranged(where);
    if (std::string_view(key.name) == NDC.NDCLLAVE2.name) {
      core::SqlStatement range(ranged.empty() ? "" : " AND ");
      range.sql("A.CLASE = ").value(GLO::CLASE);
      ranged += range.text();
    }
    return NotedBrowse::load(ranged, key, limit);
  }

  // The entry locator of the third party: the first note whose third party is at or after
  // the typed text, letter case counting; the last note when every one comes before it.
  std::size_t locate(std::string_view control, std::string_view text) override {
    if (ui::nameKey(control) != ui::nameKey(kThirdPartyLocator) || rows().empty()) return 0;
    const std::string wanted = clip(text);
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (rows()[i].IDTERCERO.clip() >= wanted) return i + 1;
    }
    return rows().size();
  }
};

// Every item of the selected note, with the imputation's description and nature and the
// item's balance; the voucher key shows once the item is posted.
// clang-format off
#define KERV_NOTE_ITEMS(FIELD, CELL, READ)                                                           \
  FIELD(N_FACTURA, .heading = "Factura", .width = 64, .picture = "@s16")                             \
  FIELD(VALOR, .heading = "Valor de la Nota", .width = 64, .picture = "@n15.2", .align = Right)      \
  FIELD(ACUMPAG, .heading = "Pagado", .width = 60, .picture = "@n-14.2", .align = Right)             \
  CELL((r.VALOR - r.ACUMPAG), .heading = "Saldo", .width = 60, .picture = "@n-14.2", .align = Right) \
  FIELD(IMPUTACION, .heading = "Imputacion", .width = 64, .picture = "@s16")                         \
  CELL(zunel::IPF.DESCRIPCION, .heading = "Descripcion", .width = 160, .picture = "@s60")            \
  CELL(zunel::IPF.NTZ, .heading = "Tipo", .width = 20, .picture = "@s2")                             \
  FIELD(MONEDA, .heading = "Moneda", .width = 24, .picture = "@s3")                                  \
  FIELD(N_CUOTA, .heading = "Cuota", .width = 20, .picture = "@n2", .align = Right)                  \
  FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40")
// clang-format on
KERV_BROWSE_VIEW(NoteItemsView, NDCH_Record, KERV_NOTE_ITEMS)

using NoteItems = DocumentItems<NoteItemsView>;

class SlcNDCCont : public PendingDocumentsWindow {
 public:
  SlcNDCCont() : PendingDocumentsWindow(kKey, kTitle), notes_(*this), items_(*this, NDCH) {
    ui::Window& w = window();
    DeclareClassName();
    DeclareClassChoice();
    w.list(kNotes).columns(PendingNotesView::columns());
    w.button("?Select:2", "&Seleccionar").secure();
    NoteItems::Declare(w, "Compromisos");
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60");
    w.sheet("?CURRENTTAB");
    core::declareTabEntry(w, {"?TAB:NOTA", "Por Nota No.", "?NDC:N_NOTA", "Nota No. :", "@s16"},
                          NDC.N_NOTA);
    core::declareTabEntry(
        w, {"?TAB:TERCERO", "Por Tercero", kThirdPartyLocator, "Tercero :", "@s21"}, NDC.IDTERCERO);
    DeclareCloseAndHelp("?Close", "&Salir", "?Help", "Ayuda");
  }

 protected:
  void SetupManagers() override {
    notes_.AddSortOrder(NDC.NDCLLAVE0, "?TAB:NOTA");
    notes_.AddSortOrder(NDC.NDCLLAVE2, "?TAB:TERCERO");
    notes_.SetSelectButton("?Select:2");
    items_.AddSortOrder(NDCH.NDCHLLAVE);
    core::RelateToParent(items_, notes_, "A.NDCCNS", &NDC_Record::NDCCNS);
  }

  void LoadWindow() override {
    ApplyPendingFilter();
    PendingDocumentsWindow::LoadWindow();
  }

  void ClassChanged() override { notes_.ResetSort(true); }

  // The name shown is the one of the note highlighted, whatever moved the highlight.
  Level TakeEvent() override {
    const Level level = Procedure::TakeEvent();
    ShowWindow();
    return level;
  }

 private:
  void ShowWindow() override {
    zunel::PRO.RAZONSOCIAL = notes_.highlightedNote();
    window().display();
  }

  // The company's notes of the host's class that are not annulled and have an item without
  // a voucher key. Set once: a change of class only narrows the order by third party.
  void ApplyPendingFilter() {
    core::SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND ").sql("A.CLASE = ").value(GLO::CLASE_NOM);
    filter.sql(" AND ").sql("A.ESTADO <> ").value("A");
    filter.sql(" AND ").sql("A.NDCCNS IN(SELECT NDCH.NDCCNS FROM NDCH WHERE ");
    filter.sql("NDCH.MCPCNS = ").value("").sql(")");
    notes_.SetFilter(filter.text());
    Reset(true);
  }

  PendingNotes notes_;
  NoteItems items_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCNDCCONT() { kerv::core::runProcedure<kerv::posting::SlcNDCCont>(); }

KERV_EXPORT(KERV_SLCNDCCONT, "Kerv:SlcNDCCont", "Consulta Notas Financieras por Contabilizar", 2,
            [] { KERV_SLCNDCCONT(); })
