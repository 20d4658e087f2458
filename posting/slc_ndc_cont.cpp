#include "posting/slc_ndc_cont.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/browse.h"
#include "posting/pending_filter.h"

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
constexpr const char* kItems = "?LIST";
constexpr const char* kThirdPartyLocator = "?NDC:IDTERCERO";

// The notes of the list, each with its third party's name. The list's view reads eleven
// columns of NDC; a chosen row gives the record buffer those columns only, and reading the
// list leaves the buffer as it was. The order by class and third party shows only the notes
// of the working class.
class PendingNotes : public ui::BrowseClass<NDC_Record> {
 public:
  explicit PendingNotes(ui::WindowManager& manager)
      : BrowseClass(manager, kNotes, NDC, [this](const NDC_Record& r, ui::RowWriter& out) {
          out.cell(r.N_NOTA).cell(r.CLASENOTA).cell(r.IDTERCERO).cell(r.FECHA);
          out.cell(r.VALORT).cell(r.ACUMPAG).cell(saldo_).cell(r.OBSERVACIONES).cell(r.NDCCNS);
        }) {}

  void SetQueueRecord() override {
    saldo_ = NDC.VALORT - NDC.ACUMPAG;
    readThirdParty(NDC.IDTERCERO);
    names_.push_back(zunel::PRO.RAZONSOCIAL.str());
  }

  // The third party's name of the highlighted note; blank when none is highlighted.
  std::string highlightedName() {
    const std::size_t row = highlighted();
    return row == 0 ? std::string() : names_[row - 1];
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    const NDC_Record kept = NDC.record();
    names_.clear();
    std::string ranged(where);
    if (std::string_view(key.name) == NDC.NDCLLAVE2.name) {
      core::SqlStatement range(ranged.empty() ? "" : " AND ");
      range.sql("A.CLASE = ").value(GLO::CLASE);
      ranged += range.text();
    }
    const int code = BrowseClass::load(ranged, key, limit);
    NDC.record() = kept;
    return code;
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

  void takeRow(std::size_t row) override {
    const NDC_Record& r = rows()[row - 1];
    NDC.N_NOTA = r.N_NOTA;
    NDC.CLASENOTA = r.CLASENOTA;
    NDC.IDTERCERO = r.IDTERCERO;
    NDC.FECHA = r.FECHA;
    NDC.VALORT = r.VALORT;
    NDC.ACUMPAG = r.ACUMPAG;
    NDC.OBSERVACIONES = r.OBSERVACIONES;
    NDC.NDCCNS = r.NDCCNS;
    NDC.ESTADO = r.ESTADO;
    NDC.COMPANIA = r.COMPANIA;
    NDC.CLASE = r.CLASE;
  }

 private:
  double saldo_ = 0;
  std::vector<std::string> names_;  // one per row read
};

// Every item of the selected note, with the imputation's description and nature and the
// item's balance; the voucher key shows once the item is posted.
class NoteItems : public ui::BrowseClass<NDCH_Record> {
 public:
  explicit NoteItems(ui::WindowManager& manager)
      : BrowseClass(manager, kItems, NDCH, [this](const NDCH_Record& r, ui::RowWriter& out) {
          out.cell(r.N_FACTURA).cell(r.VALOR).cell(r.ACUMPAG).cell(saldoNDCH_);
          out.cell(r.IMPUTACION).cell(zunel::IPF.DESCRIPCION).cell(zunel::IPF.NTZ);
          out.cell(r.MONEDA).cell(r.N_CUOTA).cell(r.MCPCNS);
        }) {}

  void SetQueueRecord() override {
    saldoNDCH_ = NDCH.VALOR - NDCH.ACUMPAG;
    zunel::IPF.clear();
    zunel::IPF.COMPANIA = GLO::CIAUSR;
    zunel::IPF.IMPUTACION = NDCH.IMPUTACION;
    if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) zunel::IPF.clear();
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    const NDCH_Record kept = NDCH.record();
    const int code = BrowseClass::load(where, key, limit);
    NDCH.record() = kept;
    return code;
  }

 private:
  double saldoNDCH_ = 0;
};

class SlcNDCCont : public core::Procedure {
 public:
  SlcNDCCont() : Procedure(kKey, kTitle), notes_(*this), items_(*this) {
    ui::Window& w = window();
    w.string("?LOC:CLASE", clase_, "@s6");
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").dropDown(true).prompt("Compromiso por :");
    w.list(kNotes).columns({{"Nota No.", 64, "@s16"},
                            {"Clase de Nota", 20, "@s1"},
                            {"Tercero", 80, "@s21"},
                            {"Fecha de  Nota :", 44, "@d6."},
                            {"Total", 64, "@n15.2", ui::Align::Right},
                            {"Pagado", 60, "@n-14.2", ui::Align::Right},
                            {"Saldo", 60, "@n-14.2", ui::Align::Right},
                            {"Observaciones", 200, "@s255"},
                            {"Consecutivo", 160, "@s40"}});
    w.button("?Select:2", "&Seleccionar");
    w.sheet("?SHEET2");
    w.tab("?TAB:ITEMS", "Compromisos", "?SHEET2");
    w.list(kItems)
        .columns({{"Factura", 64, "@s16"},
                  {"Valor de la Nota", 64, "@n15.2", ui::Align::Right},
                  {"Pagado", 60, "@n-14.2", ui::Align::Right},
                  {"Saldo", 60, "@n-14.2", ui::Align::Right},
                  {"Imputacion", 64, "@s16"},
                  {"Descripcion", 160, "@s60"},
                  {"Tipo", 20, "@s2"},
                  {"Moneda", 24, "@s3"},
                  {"Cuota", 20, "@n2", ui::Align::Right},
                  {"Nro Contable", 160, "@s40"}})
        .inside("?TAB:ITEMS");
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60");
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:NOTA", "Por Nota No.", "?CURRENTTAB");
    w.entry("?NDC:N_NOTA", NDC.N_NOTA, "@s16").prompt("Nota No. :").inside("?TAB:NOTA");
    w.tab("?TAB:TERCERO", "Por Tercero", "?CURRENTTAB");
    w.entry(kThirdPartyLocator, NDC.IDTERCERO, "@s21").prompt("Tercero :").inside("?TAB:TERCERO");
    w.button("?Close", "&Salir");
    w.button("?Help", "Ayuda");
    setCloseButton("?Close");
    setSecuredControls({"?Select:2", "?NDC:N_NOTA", "?NDC:IDTERCERO", "?Close", "?Help"});
  }

 protected:
  void SetupManagers() override {
    notes_.AddSortOrder(NDC.NDCLLAVE0, "?TAB:NOTA");
    notes_.AddSortOrder(NDC.NDCLLAVE2, "?TAB:TERCERO");
    notes_.SetSelectButton("?Select:2");
    items_.AddSortOrder(NDCH.NDCHLLAVE);
    items_.SetParent(notes_, [this] {
      const NDC_Record* current = notes_.current();
      if (!current) return std::string();
      core::SqlStatement relation("A.NDCCNS = ");
      relation.value(current->NDCCNS);
      return relation.text();
    });
  }

  void LoadWindow() override {
    ApplyPendingFilter();
    ApplyClassChoice("?GLO:CLASE");
    showClass();
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?GLO:CLASE") {
      window().update("?GLO:CLASE");
      showClass();
      notes_.ResetSort(true);
    } else if (control == "?HELP") {
      showHelp(kKey);
    }
    return level;
  }

  // The name shown is the one of the note highlighted, whatever moved the highlight.
  Level TakeEvent() override {
    const Level level = Procedure::TakeEvent();
    showSelectedName();
    return level;
  }

 private:
  void showClass() {
    clase_ = GLO::CLASE.clip() == "C" ? "Cobrar" : "Pagar";
    showSelectedName();
  }

  void showSelectedName() {
    zunel::PRO.RAZONSOCIAL = notes_.highlightedName();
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

  CText<7> clase_;
  PendingNotes notes_;
  NoteItems items_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCNDCCONT() { kerv::core::runProcedure<kerv::posting::SlcNDCCont>(); }

KERV_EXPORT(KERV_SLCNDCCONT, "Kerv:SlcNDCCont", "Consulta Notas Financieras por Contabilizar", 2,
            [] { KERV_SLCNDCCONT(); })
