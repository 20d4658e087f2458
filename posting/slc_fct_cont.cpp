#include "posting/slc_fct_cont.h"

#include <string>
#include <vector>

#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/browse.h"
#include "posting/pending_filter.h"

namespace kerv::posting {
namespace {

using ui::Level;
using zunel::FCT;
using zunel::FCT_Record;
using zunel::FCTI;
using zunel::FCTI_Record;

constexpr const char* kKey = "Kerv:SlcFCTCont";
constexpr const char* kTitle = "Compromisos Financieros por Contabilizar";
constexpr const char* kCommitments = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

const core::ListExport kExport{"1,2,3,4,5,6,7,8,9,10,11,12,13,",
                               {{"Consecutivo", "@s40"},
                                {"Tercero", "@s20"},
                                {"Razón Social", "@s60"},
                                {"Factura", "@s16"},
                                {"Emision", "@d6."},
                                {"Vencimiento", "@d6."},
                                {"Valor Total", "@n-19.2"},
                                {"Valor", "@n19.2"},
                                {"Acumulado", "@n-19.2"},
                                {"Transacción", "@s2"},
                                {"Tipo de Calendario", "@s1"},
                                {"Estado", "@s1"},
                                {"Estado Contabilización", "@s1"}}};

// A letter or digit typed on a list arrives as its key code (letters upper case).
bool typedCharacter(int keyCode) {
  return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
}

// The commitments of the list, each with its third party's name. The list's view reads
// thirteen columns of FCT; a chosen row gives the record buffer those columns only, and
// reading the list leaves the buffer as it was. A filter the database refuses is shown in a
// stop and leaves the list empty.
class PendingCommitments : public ui::BrowseClass<FCT_Record> {
 public:
  explicit PendingCommitments(ui::WindowManager& manager)
      : BrowseClass(manager, kCommitments, FCT, [](const FCT_Record& r, ui::RowWriter& out) {
          out.cell(r.CNSFCT).cell(r.IDTERCERO).cell(zunel::PRO.RAZONSOCIAL).cell(r.N_FACTURA);
          out.cell(r.F_FACTURA).cell(r.F_VENCE).cell(r.VR_TOTAL).cell(r.VR_FACTURA);
          out.cell(r.ACUM_PAG).cell(r.TRANSACCION).cell(r.TIPO_CAL).cell(r.ESTADO);
          out.cell(r.EST_CONTAB);
        }) {}

  void SetQueueRecord() override {
    readThirdParty(FCT.IDTERCERO);
    names_.push_back(zunel::PRO.RAZONSOCIAL.str());
  }

  // The third party's name the row shows.
  const std::string& nameOf(const FCT_Record& row) const {
    return names_[static_cast<std::size_t>(&row - rows().data())];
  }

  // The highlighted commitment into the record buffer; false when no row is highlighted.
  bool takeHighlighted() {
    const std::size_t row = highlighted();
    if (row == 0) return false;
    takeRow(row);
    return true;
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    const FCT_Record kept = FCT.record();
    names_.clear();
    const int code = BrowseClass::load(where, key, limit);
    FCT.record() = kept;
    if (code == 0) return 0;
    core::react(core::filterStop(), filter());
    return 0;
  }
  void takeRow(std::size_t row) override {
    const FCT_Record& r = rows()[row - 1];
    FCT.CNSFCT = r.CNSFCT;
    FCT.IDTERCERO = r.IDTERCERO;
    FCT.N_FACTURA = r.N_FACTURA;
    FCT.F_FACTURA = r.F_FACTURA;
    FCT.F_VENCE = r.F_VENCE;
    FCT.VR_TOTAL = r.VR_TOTAL;
    FCT.VR_FACTURA = r.VR_FACTURA;
    FCT.ACUM_PAG = r.ACUM_PAG;
    FCT.TRANSACCION = r.TRANSACCION;
    FCT.TIPO_CAL = r.TIPO_CAL;
    FCT.ESTADO = r.ESTADO;
    FCT.EST_CONTAB = r.EST_CONTAB;
    FCT.USUARIO = r.USUARIO;
  }

 private:
  std::vector<std::string> names_;  // one per row read
};

// Every item of the highlighted commitment, posted and retention items included, with the
// imputation's description and the item's balance.
class CommitmentItems : public ui::BrowseClass<FCTI_Record> {
 public:
  explicit CommitmentItems(ui::WindowManager& manager)
      : BrowseClass(manager, kItems, FCTI, [this](const FCTI_Record& r, ui::RowWriter& out) {
          out.cell(r.N_CUOTA).cell(r.IMPUTACION).cell(zunel::IPF.DESCRIPCION).cell(r.F_P_C);
          out.cell(r.VR_TOTAL).cell(r.ACUM_PAG).cell(saldoPPC_).cell(r.DB_CR).cell(r.MCPCNS);
        }) {}

  void SetQueueRecord() override {
    zunel::IPF.clear();
    zunel::IPF.COMPANIA = GLO::CIAUSR;
    zunel::IPF.IMPUTACION = FCTI.IMPUTACION;
    if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) zunel::IPF.clear();
    saldoPPC_ = FCTI.VR_TOTAL - FCTI.ACUM_PAG;
  }

  // The step locator: the first item whose number begins with the digit typed.
  std::size_t rowOfItemNumber(char typed) const {
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (std::to_string(rows()[i].N_CUOTA).front() == typed) return i + 1;
    }
    return 0;
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    const FCTI_Record kept = FCTI.record();
    const int code = BrowseClass::load(where, key, limit);
    FCTI.record() = kept;
    return code;
  }

 private:
  double saldoPPC_ = 0;
};

class SlcFCTCont : public core::Procedure {
 public:
  SlcFCTCont() : Procedure(kKey, kTitle), commitments_(*this), items_(*this) {
    ui::Window& w = window();
    w.list(kCommitments)
        .columns({{"Consecutivo", 0, "@s40"},
                  {"Tercero", 80, "@s20"},
                  {"Razón Social", 200, "@s60"},
                  {"Factura", 64, "@s16"},
                  {"Emision", 44, "@d6."},
                  {"Vencimiento", 44, "@d6."},
                  {"Valor Total", 76, "@n-19.2", ui::Align::Right},
                  {"Valor", 76, "@n19.2", ui::Align::Right},
                  {"Acumulado", 76, "@n-19.2", ui::Align::Right},
                  {"Transacción", 30, "@s2"},
                  {"Tipo de Calendario", 30, "@s1"},
                  {"Estado", 20, "@s1"},
                  {"Estado Contabilización", 20, "@s1"}});
    w.button("?EVOEXPORTAR", "E&xportar Compromisos", "export.ico");
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar").dropDown(true).prompt("Compromiso por :");
    w.string("?LOC:CLASE", clase_, "@s6");
    w.button("?CLOSE", "Sa&lir");
    w.button("?HELP", "A&yuda");
    w.sheet("?SHEET2");
    w.tab("?TAB:ITEMS", "Items", "?SHEET2");
    w.list(kItems)
        .columns({{"Cuota Número", 30, "@n2", ui::Align::Right},
                  {"Imputacion", 80, "@s30"},
                  {"Descripcion", 160, "@s60"},
                  {"Fecha de Pago / Cobro :", 44, "@d6."},
                  {"Valor Total", 68, "@n17.2", ui::Align::Right},
                  {"Acumulado Pagado", 68, "@n17.2", ui::Align::Right},
                  {"Saldo", 68, "@n-17.2", ui::Align::Right},
                  {"Db/Cr", 20, "@s2"},
                  {"NroContable", 120, "@s40"}})
        .inside("?TAB:ITEMS");
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:TERCERO", "Por Tercero", "?CURRENTTAB");
    w.entry("?FCT:IDTERCERO", FCT.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB:TERCERO");
    w.button("?SELECT", "&Seleccionar").inside("?TAB:TERCERO");
    w.tab("?TAB:FACTURA", "Por Factura", "?CURRENTTAB");
    w.entry("?LOC:N_FACTURA", nFactura_, "@s16").prompt("Factura :").inside("?TAB:FACTURA");
    setCloseButton("?CLOSE");
    setSecuredControls(
        {"?EvoExportar", "?Close", "?Help", "?FCT:IDTERCERO", "?Select", "?loc:n_factura"});
  }

 protected:
  void SetupManagers() override {
    commitments_.AddSortOrder(FCT.FCTLLAVE0);
    commitments_.AddLocator("?FCT:IDTERCERO",
                            [](const FCT_Record& r) { return r.IDTERCERO.str(); });
    commitments_.AddLocator("?LOC:N_FACTURA",
                            [](const FCT_Record& r) { return r.N_FACTURA.str(); });
    items_.AddSortOrder(FCTI.FCTILLAVE);
    items_.SetParent(commitments_, [this] {
      const FCT_Record* current = commitments_.current();
      if (!current) return std::string();
      core::SqlStatement relation("A.CNSFCT = ");
      relation.value(current->CNSFCT);
      return relation.text();
    });
  }

  void LoadWindow() override {
    ApplyClassChoice("?GLO:CLASE");
    showClass();
    // The select button stays in view; it can only choose when a choice was asked for.
    if (Request != ui::SelectRequest) window().control("?SELECT").disable();
    ApplyPendingFilter();
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?EVOEXPORTAR") {
      Update();
      core::ExportBrowse<FCT_Record>(
          *this, commitments_, kCommitments, kExport,
          [this](const FCT_Record& r, core::ExportFields& out) {
            out.add(r.CNSFCT).add(r.IDTERCERO).add(commitments_.nameOf(r)).add(r.N_FACTURA);
            out.add(r.F_FACTURA).add(r.F_VENCE).add(r.VR_TOTAL).add(r.VR_FACTURA);
            out.add(r.ACUM_PAG).add(r.TRANSACCION).add(r.TIPO_CAL).add(r.ESTADO);
            out.add(r.EST_CONTAB);
          });
    } else if (control == "?GLO:CLASE") {
      window().update("?GLO:CLASE");
      showClass();
      ApplyPendingFilter();
    } else if (control == "?SELECT") {
      if (Request == ui::SelectRequest && commitments_.takeHighlighted()) {
        SetResponse(ui::RequestCompleted);
      }
    } else if (control == ui::nameKey(kItems) && typedCharacter(event().keyCode)) {
      const char typed = static_cast<char>(event().keyCode);
      if (const std::size_t row = items_.rowOfItemNumber(typed); row != 0) {
        window().control(kItems).select(static_cast<int>(row));
      }
    } else if (control == "?HELP") {
      showHelp(kKey);
    }
    return level;
  }

 private:
  void showClass() {
    clase_ = GLO::CLASE.clip() == "C" ? "Cobrar" : "Pagar";
    window().display();
  }

  // The company's live commitments of the class with an item that is not a retention and
  // carries no voucher key, of every period; only the user's own when he may see no others.
  // The class is the host's, or, when the host gives none, the one chosen in the window.
  void ApplyPendingFilter() {
    const std::string documentClass =
        GLO::CLASE_NOM.blank() ? GLO::CLASE.clip() : GLO::CLASE_NOM.str();
    core::SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND ").sql("A.CLASE = ").value(documentClass);
    filter.sql(" AND ").sql("A.ESTADO = ").value(" ").sql(clip(ownDocumentsClause()));
    filter.sql(" AND ").sql("A.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI WHERE ");
    filter.sql("FCTI.MCPCNS = ").value(" ").sql(" AND ").sql("FCTI.N_NOTA <>").value("R");
    filter.sql(" )");
    commitments_.SetFilter(clip(filter.text()));
    Reset(true);
  }

  CText<7> clase_;
  CText<17> nFactura_;
  PendingCommitments commitments_;
  CommitmentItems items_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_SLCFCTCONT() { kerv::core::runProcedure<kerv::posting::SlcFCTCont>(); }

KERV_EXPORT(KERV_SLCFCTCONT, "Kerv:SlcFCTCont", "Compromisos Financieros por Contabilizar", 2,
            [] { KERV_SLCFCTCONT(); })
