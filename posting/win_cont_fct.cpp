#include "posting/win_cont_fct.h"

#include <cstdint>
#include <string>

#include "core/exports.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "core/sql_columns.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/plimo/plimo.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/commitment_report.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContFCT";
constexpr const char* kTitle = "Contabilizacion de Compromisos";
constexpr const char* kList = "?LIST1";
constexpr const char* kLookup = "?CALLLOOKUP:2";
constexpr const char* kClassList = "?GLO:CLASE";
constexpr std::size_t kLocatorWidth = 20;

// One row of the commitment list (QFCT).
struct CommitmentRow {
  CText<41> CNSFCT;
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = core::kUnmarkedIcon;
  CText<2> CLASE;
  CText<21> IDTERCERO;
  Text<80> RAZONSOCIAL;
  CText<17> N_FACTURA;
  std::int32_t PLAZO = 0;
  double VR_FACTURA = 0;
  double VR_TOTAL = 0;
  double ACUM_PAG = 0;
  double SALDO = 0;
  Date F_FACTURA = 0;
  Date F_VENCE = 0;
  CText<17> TRANSACCION;
  CText<21> TIPO;
  CText<21> SUBTIPO;
  CText<2> EST_CONTAB;
  CText<5> ANOCNT;
  CText<3> MESCNT;
  std::int32_t NRO_FACTURA = 0;
};

const core::ListExport kCommitmentsExport{"1,2,4,5,6,7,8,9,10,11,12,13,14,",
                                          {{"CNSFCT", "@s40"},
                                           {"", "@n3"},
                                           {"Clase de Compromiso :", "@s1"},
                                           {"Tercero", "@s21"},
                                           {"Razon Social", "@s80"},
                                           {"Factura", "@s16"},
                                           {"Plazo", "@n5"},
                                           {"Valor de la Factura :", "@n19.2"},
                                           {"Valor", "@n-19.2"},
                                           {"Pagado", "@n19.2"},
                                           {"Saldo", "@n18.2"},
                                           {"Emision", "@d6."},
                                           {"Vencimiento", "@d6."}}};

// The commitments of the company and host's class pending posting.
core::SqlStatement listStatement(bool periodFilter) {
  core::SqlStatement q(
      "SELECT FCT.CNSFCT, FCT.COMPANIA, FCT.CLASE, FCT.IDTERCERO, PRO.RAZONSOCIAL, FCT.N_FACTURA, "
      "FCT.TRANSACCION, FCT.F_FACTURA, FCT.F_VENCE, FCT.PLAZO, FCT.AMORTIZACION, FCT.VR_FACTURA, "
      "FCT.VR_TOTAL, FCT.ACUM_PAG, FCT.COBRADOR, FCT.VENDEDOR, FCT.TIPO_CAL, FCT.MONEDA, "
      "FCT.TIPO, FCT.SUBTIPO,FCT.EST_CONTAB,FCT.ANOCNT,FCT.MESCNT FROM FCT,PRO WHERE "
      "FCT.IDTERCERO = PRO.IDTERCERO AND FCT.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND ").sql("FCT.CLASE = ").value(GLO::CLASE_NOM.clip());
  q.sql(" AND ").sql("FCT.ESTADO = ").value(" ");
  if (GLO::TP_APLICACION.clip() == "1") {
    q.sql(" AND ").sql("FCT.ANO = ").value(GLO::ANO.clip());
    q.sql(" AND ").sql("FCT.MES = ").value(GLO::MES.clip());
    q.sql(" AND ").sql("FCT.EST_CONTAB <> ").value("C");
    q.sql(" AND ").sql("FCT.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI)");
  } else {
    if (periodFilter) {
      q.sql(" AND ").sql("FCT.ANO = ").value(GLO::ANO.clip());
      q.sql(" AND ").sql("FCT.MES = ").value(GLO::MES.clip());
    }
    q.sql(" AND ").sql("FCT.CNSFCT IN(SELECT FCTI.CNSFCT FROM FCTI WHERE ");
    q.sql("FCTI.MCPCNS = ").value(" ").sql(" AND ").sql("FCTI.CNSCIG = ").value(" ").sql(")");
  }
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) != 0) {
    q.sql(" AND FCT.USUARIO = ").value(GLO::USUARIO.view());
  }
  return q;
}

class WinContFCT : public core::PostingWindow {
 public:
  WinContFCT()
      : PostingWindow(kKey, kTitle, postingOptions(this)), tagged_(*this, LIST, kList, buttons()) {
    declareWindow();
    setSecuredControls({"?CallLookup:2", "?glo:comprobante", "?LOC:N_FACTURA", "?LOC:IDTERCERO",
                        "?LOC:RAZONSOCIAL", "?Button6", "?Button8", "?GLO:F_I", "?Button5",
                        "?GLO:ANO", "?GLO:MES", "?OkButton", "?Close", "?EvoExportar"});
    addLookup(oskan::SLCCPCA);
    addCalendarButton("?BUTTON5", GLO::F_I);
    tagged_.setExport(kCommitmentsExport, [](const CommitmentRow& r, core::ExportFields& out) {
      out.add(r.CNSFCT).add(r.MARCA).add(r.MARCA_ICON).add(r.CLASE).add(r.IDTERCERO);
      out.add(r.RAZONSOCIAL).add(r.N_FACTURA).add(r.PLAZO).add(r.VR_FACTURA).add(r.VR_TOTAL);
      out.add(r.ACUM_PAG).add(r.SALDO).add(r.F_FACTURA).add(r.F_VENCE);
    });
    addPart(tagged_);
  }

 protected:
  void LoadWindow() override {
    LIST.free();
    GLO::HASTA.clear();
    periodFilter_ = core::readNumber(vars::Fct_Tp_Filtro) == 1;
    core::readNumber(vars::OverCuma);
    core::readNumber(vars::Fct_Cont_Tipo);
    core::readNumber(vars::Fct_Pol_Contable);
    AskPostingParameters();
    LOC.TIPO_CONT = GLO::TP_APLICACION.clip() == "1" ? "C" : "P";
    window().display();
  }

  void CleanUp() override { GLO::HASTA.clear(); }

 private:
  static core::PostingWindowOptions postingOptions(WinContFCT* self) {
    return {.postingClass = {kTitle, "Contabilizacion de Compromisos por Pagar",
                             "Contabilizacion de Compromisos por Cobrar",
                             &zunel::VCF_Record::COMPROBANTE,
                             [self](std::string_view name) { self->LOC.CLASE = name; }, kClassList},
            .reloadList = [self] { self->LoadCommitments(); }};
  }

  static core::TaggedList<CommitmentRow>::Buttons buttons() {
    return {.clear = "?BUTTON6",
            .invert = "?BUTTON8",
            .exportList = "?EVOEXPORTAR",
            .process = {"?OKBUTTON"}};
  }

  void TakeWindowControl(const std::string& control) override {
    if (control == "?OKBUTTON") {
      post();
    } else if (control == "?LOC:N_FACTURA") {
      LocateTyped(control, kList, LIST, &CommitmentRow::N_FACTURA, kLocatorWidth);
    } else if (control == "?LOC:IDTERCERO") {
      LocateTyped(control, kList, LIST, &CommitmentRow::IDTERCERO, kLocatorWidth);
    } else if (control == "?LOC:RAZONSOCIAL") {
      LocateTyped(control, kList, LIST, &CommitmentRow::RAZONSOCIAL, kLocatorWidth);
    }
  }

  void declareWindow() {
    ui::Window& w = window();
    w.string("?LOC:CLASE", LOC.CLASE, "@s10");
    w.choice(kClassList, GLO::CLASE, "Pagar|Cobrar").prompt("Compromisos por :");
    w.string("?GLO:FCIERRE", GLO::FCIERRE, "@d6.");
    w.button(kLookup, "...");
    w.entry("?GLO:COMPROBANTE", GLO::COMPROBANTE, "@s20").prompt("Comprobante :");
    w.choice("?LOC:TIPO_CONT", LOC.TIPO_CONT, "PreContabilización|Contabilización")
        .prompt("Tipo Contabilización :");
    w.string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Factura", "?SHEET1");
    w.entry("?LOC:N_FACTURA", LOC.N_FACTURA, "@s20").prompt("Factura :").inside("?TAB1");
    w.tab("?TAB2", "Por Tercero", "?SHEET1");
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB2");
    w.tab("?TAB3", "Por Razon Social", "?SHEET1");
    w.entry("?LOC:RAZONSOCIAL", LOC.RAZONSOCIAL, "@s80").prompt("Razon Social :").inside("?TAB3");
    w.list(kList)
        .columns({{"CNSFCT", 0, "@s40"},
                  core::markColumn(),
                  {"Clase de Compromiso :", 0, "@s1"},
                  {"Tercero", 39, "@s21"},
                  {"Razon Social", 128, "@s80"},
                  {"Factura", 44, "@s16"},
                  {"Plazo", 0, "@n5"},
                  {"Valor de la Factura :", 0, "@n19.2"},
                  {"Valor", 60, "@n-19.2", ui::Align::Right},
                  {"Pagado", 55, "@n19.2", ui::Align::Right},
                  {"Saldo", 53, "@n18.2", ui::Align::Right},
                  {"Emision", 44, "@d6.", ui::Align::Right},
                  {"Vencimiento", 40, "@d6.", ui::Align::Right}})
        .from(ui::queueRows(LIST, [](const CommitmentRow& r, ui::RowWriter& out) {
          out.cell(r.CNSFCT).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.CLASE).cell(r.IDTERCERO);
          out.cell(r.RAZONSOCIAL.view()).cell(r.N_FACTURA).cell(r.PLAZO).cell(r.VR_FACTURA);
          out.cell(r.VR_TOTAL).cell(r.ACUM_PAG).cell(r.SALDO).cell(r.F_FACTURA).cell(r.F_VENCE);
        }));
    w.button("?BUTTON6", "Demarcar", "Borrar.ico");
    w.button("?BUTTON8", "Invertir Marcas", "Insertar.ico");
    w.entry("?GLO:F_I", GLO::F_I, "@d6.").prompt("Fecha Contable :");
    w.button("?BUTTON5", "");
    w.entry("?GLO:ANO", GLO::ANO, "@s4").prompt("Periodo Contable :");
    w.entry("?GLO:MES", GLO::MES, "@s2");
    w.button("?OKBUTTON", "Realizar Contabilizacion", "Aceptar.ICO");
    w.button("?CLOSE", "Salir", "Exits.ico");
    w.string("?LOC:CONT_FCT", LOC.CONT_FCT, "@n-14b");
    w.button("?EVOEXPORTAR", "E&xportar", "export.ico");
  }

  void LoadCommitments() {
    LIST.free();
    LOC.CONT_FCT = 0;
    if (core::execute(zunel::WQBS, listStatement(periodFilter_), core::driverMessage()) == 0) {
      const zunel::WQBS_Record& c = zunel::WQBS;
      while (zunel::WQBS.next() == 0) {
        LIST.clear();
        LIST.CNSFCT = c.C1.view();
        LIST.IDTERCERO = c.C4.view();
        LIST.RAZONSOCIAL = c.C5.view();
        LIST.N_FACTURA = c.C6.view();
        LIST.TRANSACCION = c.C7.view();
        LIST.F_FACTURA = core::columnDate(c.C8.view());
        LIST.F_VENCE = core::columnDate(c.C9.view());
        LIST.VR_FACTURA = core::columnNumber(c.C12.view());
        LIST.VR_TOTAL = core::columnNumber(c.C13.view());
        LIST.ACUM_PAG = core::columnNumber(c.C14.view());
        LIST.SALDO = LIST.VR_TOTAL - LIST.ACUM_PAG;
        LIST.TIPO = c.C19.view();
        LIST.EST_CONTAB = c.C21.view();
        LIST.ANOCNT = c.C22.view();
        LIST.MESCNT = c.C23.view();
        LIST.NRO_FACTURA = static_cast<std::int32_t>(val(c.C6.view()));
        if (core::addUnmarked(LIST) == 0) ++LOC.CONT_FCT;
        ProcessPending();
      }
    }
    LIST.sort(&CommitmentRow::CNSFCT, &CommitmentRow::IDTERCERO, &CommitmentRow::F_FACTURA);
    if (LIST.records() > 0) window().control(kList).select(1);
    SortByTab();
  }

  // The tab's order; the commitment selected before stays selected.
  void SortByTab() override {
    const int at = window().control(kList).selected();
    const std::string invoice = at >= 1 && static_cast<std::size_t>(at) <= LIST.records()
                                    ? LIST.row(at).N_FACTURA.clip()
                                    : std::string();
    switch (window().control("?SHEET1").selected()) {
      case 2:
        LIST.sort(&CommitmentRow::IDTERCERO, &CommitmentRow::N_FACTURA);
        break;
      case 3:
        LIST.sort(&CommitmentRow::RAZONSOCIAL, &CommitmentRow::IDTERCERO,
                  &CommitmentRow::N_FACTURA);
        break;
      default:
        LIST.sort(&CommitmentRow::N_FACTURA, &CommitmentRow::IDTERCERO);
        break;
    }
    LocateRow(kList, LIST, &CommitmentRow::N_FACTURA, invoice, kLocatorWidth);
  }

  void post() {
    Update();
    core::ValidatePostingPeriod(window(), core::PostingPeriodCheck{}, [this] { postMarked(); });
  }

  void postMarked() {
    if (!ConfirmPostingRun()) return;
    CommitmentRunParams params;
    params.TIPO_CONT = LOC.TIPO_CONT.view();
    params.TP_FILTRO = periodFilter_ ? 1 : 0;
    CommitmentQueue marked;
    for (const CommitmentRow& r : LIST) {
      if (!core::marked(r)) continue;
      marked.clear();
      marked.CNSFCT = r.CNSFCT.clip();
      marked.IDTERCERO = r.IDTERCERO.clip();
      marked.N_FACTURA = r.N_FACTURA.clip();
      marked.add();
    }
    if (marked.records() == 0) {
      RefusePostingRun("Seleccione Compromisos para Contabilizar ");
      return;
    }
    KERV_RPTPRECONTABLEFCT(params, marked);
    Response = GLOBALRESPONSE;
    if (Response != ui::RequestCompleted) {
      RefusePostingRun("Cancelado en Generacion ");
      return;
    }
    if (LOC.TIPO_CONT.clip() == "C") LoadCommitments();
    LOC.CONT_FCT = static_cast<std::int32_t>(LIST.records());
    Reset(true);
  }

  struct Locals {
    Text<10> CLASE;
    CText<2> TIPO_CONT;
    CText<21> N_FACTURA;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
    std::int32_t CONT_FCT = 0;
  } LOC;
  bool periodFilter_ = false;
  Queue<CommitmentRow> LIST;
  core::TaggedList<CommitmentRow> tagged_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTFCT() { kerv::core::runProcedure<kerv::posting::WinContFCT>(); }

KERV_EXPORT(KERV_WINCONTFCT, "Kerv:WinContFCT", "Contabilizacion de Compromisos", 2,
            [] { KERV_WINCONTFCT(); })
