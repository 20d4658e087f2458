#include "deferred/brw_dfr.h"

#include <cmath>
#include <cstdint>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/library.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/record_reads.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "deferred/browse_buttons.h"
#include "deferred/charge_rows.h"
#include "deferred/create_charge.h"
#include "deferred/frm_dfr.h"
#include "deferred/frm_dfric.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/field_value.h"
#include "platform/types/date.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::core::SqlStatement;
using ui::Align;
using ui::Column;
using zunel::DFR;
using zunel::DFRI;
using zunel::DFRP;

constexpr const char* kKey = "Kerv:BrwDFR";
constexpr const char* kTitle = "Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kPeriods = "?LIST:2";
constexpr const char* kItems = "?LIST";
constexpr int kHeaderForm = 1;
constexpr int kItemForm = 2;

std::vector<Column> chargeColumns() {
  return {{"Compromiso", 64, "@s16"},
          {"Tercero", 80, "@s20"},
          {"Razón Social", 200, "@s60"},
          {"Amortización", 40, "@n21", Align::Right},
          {"Fecha Inicial", 44, "@D10."},
          {"Fecha Final", 44, "@D10."},
          ui::column({.heading = "Valor del Diferido",
                      .picture = "@n17.2",
                      .align = Align::Right,
                      .hidden = true}),
          {"Valor Total", 68, "@n17.2", Align::Right},
          {"Acumulado", 68, "@n17.2", Align::Right},
          {"Saldo", 68, "@n21.2", Align::Right},
          {"Tipo de Calendario", 8, "@s1"},
          {"Nro Contable", 160, "@s40"},
          {"Consecutivo", 160, "@s40"}};
}

std::vector<Column> periodColumns() {
  return {ui::column({.heading = "Compromiso", .picture = "@s16", .hidden = true}),
          {"Año", 20, "@s4"},
          {"Mes", 12, "@s2"},
          {"Transacción", 64, "@s16"},
          {"Descripción", 200, "@s60"},
          {"Fecha", 44, "@d6."},
          {"Valor del Diferido", 68, "@n17.2", Align::Right},
          {"Comprobante", 80, "@s20"},
          {"Documento", 80, "@s20"},
          {"Nro Contable", 160, "@s40"}};
}

// The company's charges with an amount left: the view's filter, repeated on every row read.
class Charges : public ui::BrowseClass<zunel::DFR_Record> {
 public:
  explicit Charges(ui::WindowManager& manager)
      : BrowseClass(manager, kCharges, DFR, [](const zunel::DFR_Record& r, ui::RowWriter& out) {
          ui::writeCell(out, r.N_FACTURA);
          out.colors(PostedColors(r.MCPCNS.view(), kPostedYellow));
          ui::writeCell(out, r.IDTERCERO);
          ui::writeCell(out, zunel::PRO.RAZONSOCIAL);
          ui::writeCell(out, r.AMORTIZACION);
          ui::writeCell(out, r.F_INICIAL);
          ui::writeCell(out, r.F_FINAL);
          ui::writeCell(out, r.V_DIFERIDO);
          ui::writeCell(out, r.VR_TOTAL);
          ui::writeCell(out, r.ACUM_DIFER);
          ui::writeCell(out, r.VR_TOTAL - r.ACUM_DIFER);
          ui::writeCell(out, r.TIPO_CAL);
          ui::writeCell(out, r.MCPCNS);
          ui::writeCell(out, r.CNSDFR);
        }) {}
  RowCheck ValidateRecord() override {
    return DFR.VR_TOTAL > DFR.ACUM_DIFER ? RowCheck::Keep : RowCheck::Skip;
  }
  void SetQueueRecord() override { kerv::core::readThirdParty(DFR.IDTERCERO.view()); }
};

class Periods : public ui::BrowseClass<zunel::DFRP_Record> {
 public:
  explicit Periods(ui::WindowManager& manager)
      : BrowseClass(manager, kPeriods, DFRP, [](const zunel::DFRP_Record& r, ui::RowWriter& out) {
          const ui::CellColors colors = PostedColors(r.MCPCNS.view(), kPostedYellow);
          ui::writeCell(out, r.N_FACTURA);
          out.colors(colors);
          ui::writeCell(out, r.ANO);
          out.colors(colors);
          ui::writeCell(out, r.MES);
          out.colors(colors);
          ui::writeCell(out, r.TRANSACCION);
          ui::writeCell(out, zunel::TRF.DESCRIPCION);
          ui::writeCell(out, r.FECHA);
          ui::writeCell(out, r.VALOR);
          ui::writeCell(out, r.COMPROBANTE);
          ui::writeCell(out, r.DOCUMENTO);
          ui::writeCell(out, r.MCPCNS);
        }) {}
  void SetQueueRecord() override {
    zunel::TRF.clear();
    zunel::TRF.COMPANIA = DFRP.COMPANIA.clip();
    zunel::TRF.TRANSACCION = DFRP.TRANSACCION.clip();
    if (zunel::TRF.get(zunel::TRF.TRFLLAVE) != 0) zunel::TRF.clear();
  }
};

class Items : public ui::BrowseClass<zunel::DFRI_Record> {
 public:
  explicit Items(ui::WindowManager& manager)
      : BrowseClass(manager, kItems, DFRI, [](const zunel::DFRI_Record& r, ui::RowWriter& out) {
          WriteItemCells(r, zunel::IPF.DESCRIPCION.view(), out);
        }) {}
  void SetQueueRecord() override { kerv::core::readImputation(DFRI.CPTODFR.view()); }
};

class BrwDFR : public kerv::core::Procedure {
 public:
  BrwDFR() : Procedure(kKey, kTitle), charges_(*this), periods_(*this), items_(*this) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Tercero", "?CURRENTTAB");
    w.entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB:1").secure();
    w.tab("?TAB:2", "Por Compromiso", "?CURRENTTAB");
    w.entry("?LOC:N_FACTURA", fragment_, "@s20").prompt("Compromiso :").inside("?TAB:2").secure();
    w.entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16")
        .prompt("Numero del Compromiso :")
        .inside("?TAB:2")
        .secure();
    w.list(kCharges).columns(chargeColumns());
    w.button("?Insert:3", "&Insertar").secure();
    w.button("?Change:3", "&Cambiar").secure();
    w.button("?Delete:3", "&Borrar").secure();
    w.prompt("?PERIODOS", "Periodos");
    w.list(kPeriods).columns(periodColumns());
    w.prompt("?ITEMS", "Items");
    w.list(kItems).columns(ItemColumns("Descripcion", 200, "@s60"));
    w.button("?Insert", "I&nsertar").secure();
    w.button("?Change", "C&ambiar").secure();
    w.button("?Delete", "B&orrar").secure();
    w.button("?Select:2", "&Seleccionar").secure();
    w.button("?Close", "Salir").secure();
    w.button("?Help", "Ayuda").secure();
    setCloseButton("?Close");
  }

  // The form-call operation: 1 the header form, 2 the item form.
  int Run(int number, int request) override {
    if (rightsSum() == 0) request = ui::ViewOnlyRequest;
    lastRequest_ = request;
    lastForm_ = number;
    if (number == kItemForm) {  // the highlighted rows, or none: no stale charge or period
      const zunel::DFR_Record* c = charges_.current();
      const zunel::DFRP_Record* p = periods_.current();
      DFR.record() = c ? *c : zunel::DFR_Record{};
      DFRP.record() = p ? *p : zunel::DFRP_Record{};
    }
    before_ = DFR.record();
    int response = ui::RequestCancelled;
    if (Request != ui::ViewOnlyRequest) {
      GLOBALREQUEST = static_cast<std::uint8_t>(request);
      if (number == kHeaderForm) {
        KERV_FRMDFR();
      } else {
        KERV_FRMDFRIC();
      }
      response = GLOBALRESPONSE;
    }
    if (response == ui::RequestCompleted && number == kHeaderForm && headerChanged()) regenerate();
    return response;
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DRFLLAVE, "?TAB:1");
    charges_.AddSortOrder(DFR.DFRLLAVE1, "?TAB:2");
    charges_.SetSelectButton("?Select:2");
    charges_.AddPositionalLocator("?DFR:IDTERCERO",
                                  [](const zunel::DFR_Record& r) { return r.IDTERCERO.clip(); });
    charges_.AddPositionalLocator("?DFR:N_FACTURA",
                                  [](const zunel::DFR_Record& r) { return r.N_FACTURA.clip(); });
    periods_.AddSortOrder(DFRP.DFRPLLAVE);
    kerv::core::RelateToParent(periods_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
    items_.AddSortOrder(DFRI.DFRILLAVE);
    kerv::core::RelateToParent(items_, periods_, "A.CNSDFRP", &zunel::DFRP_Record::CNSDFRP);
    if (Request != ui::ViewOnlyRequest) {
      charges_.SetUpdateButtons({"?Insert:3", "?Change:3", "?Delete:3"}, kHeaderForm);
      items_.SetUpdateButtons({"?Insert", "?Change", "?Delete"}, kItemForm);
    }
  }

  void LoadWindow() override {
    loadGrouping();
    ApplyUpdateButtonRights(window(), rightsSum());
    charges_.SetFilter(baseFilter());
    Reset(true);
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?LOC:N_FACTURA") {
      window().update(control);
      SqlStatement fragment("A.COMPANIA = ");
      fragment.value(GLO::CIAUSR).sql(" AND A.N_FACTURA LIKE ");
      fragment.value("%" + fragment_.clip() + "%").sql(" AND A.VR_TOTAL > A.ACUM_DIFER");
      charges_.SetFilter(fragment.text());
      Reset(true);
      charges_.SetFilter(baseFilter());
      Reset(true);
    } else if (control == "?HELP") {
      kerv::core::showHelp(kKey);
    }
    return level;
  }

 private:
  static std::string baseFilter() {
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND A.VR_TOTAL > A.ACUM_DIFER");
    return filter.text();
  }

  // The supplies grouping the item forms and the creation function read.
  void loadGrouping() {
    kerv::core::QCUGH.free();
    if (kerv::core::readNumber(MnjConvenio) != 1) return;
    SqlStatement q("SELECT * FROM CUGH WHERE CUGH.COMPANIA = ");
    q.value(GLO::CIAUSR.clip()).sql(" AND CUGH.AGRUPACION = ").value("AGC:Suministro");
    if (kerv::core::execute(zunel::CUGH, q, kerv::core::statementMessage()) != 0) return;
    while (zunel::CUGH.next() == 0) {
      kerv::core::QCUGH.COMPANIA = kerv::upper(zunel::CUGH.COMPANIA.clip());
      kerv::core::QCUGH.AGRUPACION = kerv::upper(zunel::CUGH.AGRUPACION.clip());
      kerv::core::QCUGH.REFERENCIA = kerv::upper(zunel::CUGH.REFERENCIA.clip());
      kerv::core::QCUGH.SIGNO = kerv::upper(zunel::CUGH.SIGNO.clip());
      kerv::core::QCUGH.FACTOR = zunel::CUGH.FACTOR;
      kerv::core::QCUGH.add();
    }
  }

  bool headerChanged() {
    for (const kerv::data::FieldDef& f : zunel::DFR_Record::def().fields) {
      if (kerv::data::fieldParam(f, &DFR.record()) != kerv::data::fieldParam(f, &before_))
        return true;
    }
    return false;
  }

  // The saved header's periods and items built again, the failures shown in the log.
  void regenerate() {
    kerv::core::ResetProcessLog();
    std::uint8_t written = 0;
    kerv::core::writeProcessLog("Para el Proceso Kerv:BrwDFR - Creacion de Diferidos " +
                                    kerv::format(static_cast<double>(kerv::today()), "@d6."),
                                written);
    kerv::core::writeProcessLog(
        "        El Usuario " + GLO::USUARIO.clip() + " De la Empresa " + GLO::EMPRESA.clip(),
        written);
    const std::int64_t savedSize = kerv::core::ProcessLogSize();
    GDFR_Group g;
    g.VALOR = DFR.V_DIFERIDO;
    g.REQUEST = static_cast<std::uint8_t>(lastRequest_);
    g.TRANSACCION = DFR.TRANSACCION.clip();
    g.CNSDFR = DFR.CNSDFR.clip();
    g.F_INICIAL = DFR.F_INICIAL;
    g.F_FINAL = DFR.F_FINAL;
    g.AMORTIZACION = static_cast<std::int32_t>(std::trunc(DFR.AMORTIZACION));
    g.IND_CONVENIO = DFR.IND_CONVENIO;
    FN_CREARDFR(g);
    items_.ResetSort(true);
    periods_.ResetSort(true);
    kerv::core::ShowProcessLog(savedSize);
  }

  Charges charges_;
  Periods periods_;
  Items items_;
  kerv::CText<21> fragment_;
  int lastRequest_ = 0;
  int lastForm_ = 0;
  zunel::DFR_Record before_{};
};

}  // namespace

void KERV_BRWDFR() { kerv::core::runProcedure<BrwDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_BRWDFR, "Kerv:BrwDFR", "Diferidos", 4, [] { kerv::deferred::KERV_BRWDFR(); })
