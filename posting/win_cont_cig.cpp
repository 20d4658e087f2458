#include "posting/win_cont_cig.h"

#include <cstdint>
#include <functional>
#include <string>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/plimo/plimo.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/order_posting.h"
#include "posting/order_posting_report.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContCIG";
constexpr const char* kTitle = "Contabilizacion de Ordenes";
constexpr const char* kLookup = "?CALLLOOKUP:2";
constexpr const char* kClassList = "?GLO:CLASE";

// One row of the order list: an order or global order line waiting for posting.
// clang-format off
#define KERV_ORDER_ROW(COLUMN, MARK, FIELD)                                   \
  COLUMN(CNSCIG, CSTRING, 51, "Consecutivo", 0, "@s50", Left, 1)              \
  MARK()                                                                      \
  COLUMN(IDTERCERO, CSTRING, 21, "Tercero", 49, "@s20", Left, 2)              \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "Razon Social", 119, "@s50", Left, 3)      \
  COLUMN(N_ORDEN, CSTRING, 13, "Nro Orden", 45, "@s12", Left, 4)              \
  COLUMN(N_CBTE, CSTRING, 17, "Comprobante", 52, "@s16", Left, 5)             \
  COLUMN(N_CHEQUE, STRING, 20, "Cheque", 41, "@s20", Left, 6)                 \
  COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 7)                     \
  COLUMN(ESTADO, CSTRING, 21, "Estado", 0, "@s20", Left, 0)                   \
  COLUMN(FECHA, DATE, 0, "Fecha", 47, "@d6.", Right, 8)                       \
  COLUMN(DESCRIPCION, CSTRING, 31, "Descripción", 120, "@s30", Left, 9)       \
  COLUMN(BANCO, CSTRING, 11, "Banco", 40, "@s10", Left, 10)                   \
  COLUMN(SUCURSAL, CSTRING, 21, "Sucursal", 43, "@s20", Left, 11)             \
  COLUMN(CUENTA, CSTRING, 21, "Cuenta", 80, "@s20", Left, 12)
// clang-format on
KERV_LIST_ROW(OrderRow, KERV_ORDER_ROW, CNSCIG)

// What a list statement names of its order table: CIG for orders, CIGT for global
// orders.
struct ListTable {
  const char* select;
  const char* prefix;  // "CIG." or "CIGT."
  const char* groupBy;
  const char* state;  // the list row's ESTADO
};

const ListTable kOrders{
    "SELECT CIG.CNSCIG,CIG.IDTERCERO,PRO.RAZONSOCIAL,CIG.N_ORDEN,CIG.N_CBTE,CIGD.N_CHEQUE,"
    "CIG.VALOR,CIG.FECHA,FPF.DESCRIPCION,CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,"
    "CIG.ESTADO FROM CIG,CIGD,PRO,FPF WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIG.IDTERCERO = "
    "PRO.IDTERCERO AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIG.COMPANIA = ",
    "CIG.",
    "CIG.CNSCIG,CIG.IDTERCERO,PRO.RAZONSOCIAL,CIG.N_ORDEN,"
    "CIG.N_CBTE,CIGD.N_CHEQUE,CIG.VALOR,CIG.FECHA,FPF.DESCRIPCION,"
    "CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,"
    "CIG.ESTADO ",
    "N"};

const ListTable kGlobalOrders{
    "SELECT CIGT.CNSCIGT,CIGT.IDTERCERO,PRO.RAZONSOCIAL,CIGT.N_ORDEN,CIGT.N_CBTE,CIGD.N_CHEQUE,"
    "CIGT.VALOR,CIGT.FECHA,FPF.DESCRIPCION,CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,"
    "CIGT.ESTADO FROM CIGT,CIGD,PRO,FPF WHERE CIGT.CNSCIGT = CIGD.CNSCIGT AND CIGT.IDTERCERO = "
    "PRO.IDTERCERO AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIGT.COMPANIA = ",
    "CIGT.",
    "CIGT.CNSCIGT,CIGT.IDTERCERO,PRO.RAZONSOCIAL,CIGT.N_ORDEN,"
    "CIGT.N_CBTE,CIGD.N_CHEQUE,CIGT.VALOR,CIGT.FECHA,FPF.DESCRIPCION,"
    "CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,"
    "CIGT.ESTADO ",
    "G"};

// The list statement of the orders (or global orders) of the class and period whose lines
// wait for posting.
core::SqlStatement listStatement(const ListTable& t, const std::string& documentClass) {
  const std::string p = t.prefix;
  core::SqlStatement q(t.select);
  q.value(GLO::CIAUSR).sql(" AND ");
  q.sql(p + "ESTADO NOT IN(").value("A").sql(",").value("R").sql(") AND ");
  q.sql(p + "ORIGEN  = ").value("CF").sql(" AND ");
  q.sql(p + "CLASE = ").value(GLO::CLASE_NOM).sql(" AND ");
  q.sql("CIGD.ESTADO = ").value(postableLineState(documentClass)).sql(" AND ");
  q.sql("CIGD.MCPCNS = ").value(" ").sql(" AND ");
  q.sql("YEAR(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::ANO.view()))).sql(" AND ");
  q.sql("MONTH(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::MES.view())));
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) != 0) {
    q.sql(" AND " + p + "USUARIO = ").value(GLO::USUARIO);
  }
  q.sql(" GROUP BY ").sql(t.groupBy);
  return q;
}

class WinContCIG : public core::MarkedListWindow<OrderRow, OrderQueue, core::PostingWindow> {
 public:
  WinContCIG() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
    declareWindow();
    setSecuredControls({"?CallLookup:2", "?glo:comprobante", "?LOC:N_ORDEN", "?LOC:CBTE",
                        "?LOC:IDTERCERO", "?LOC:RAZONSOCIAL", "?Button6", "?GLO:F_I", "?Button5",
                        "?GLO:ANO", "?GLO:MES", "?OkButton", "?Close", "?EvoExportar", "?Button7"});
    addLookup(oskan::SLCCPCA);
    addCalendarButton("?BUTTON5", GLO::F_I);
  }

 protected:
  void LoadWindow() override {
    ClearRows();
    AskPostingParameters();
    LOC.TIPO_CONT = "P";
    core::readNumber(vars::MCH_Cbte_Bco);
    core::readNumber(vars::CIG_Act_CIG);
    window().display();
  }

  Level TakeWindowEvent() override {
    const Level level = Procedure::TakeWindowEvent();
    if (event().kind == ui::EventKind::OpenWindow) window().setFocus(kLookup);
    return level;
  }

 private:
  static core::PostingWindowOptions postingOptions(WinContCIG* self) {
    return {.postingClass = {kTitle, "Contabilizacion de Ordenes de Egreso",
                             "Contabilizacion de Ordenes de Ingreso", &zunel::VCF_Record::CBTE_CIG,
                             [self](std::string_view name) { self->LOC.CLASE = name; }, kClassList},
            .reloadList = [self] { self->LoadList(); }};
  }

  static Options listOptions() {
    return {.texts = core::postingRunTexts("Seleccione Ordenes para Contabilizar ", kClassList),
            .handedKey = core::keyField(&QCIG_Record::CNSCIG)};
  }

  void TakeWindowControl(const std::string& control) override {
    if (control == "?LOC:N_ORDEN") {
      LocateTyped(control, &OrderRow::N_ORDEN);
    } else if (control == "?LOC:CBTE") {
      LocateTyped(control, &OrderRow::N_CBTE);
    } else if (control == "?LOC:IDTERCERO") {
      LocateTyped(control, &OrderRow::IDTERCERO);
    } else if (control == "?LOC:RAZONSOCIAL") {
      LocateTyped(control, &OrderRow::RAZONSOCIAL);
    }
  }

  void declareWindow() {
    ui::Window& w = window();
    w.string("?LOC:CLASE", LOC.CLASE, "@s10");
    w.choice(kClassList, GLO::CLASE, "Pagar|Cobrar").prompt("Ordenes de :");
    w.string("?GLO:FCIERRE", GLO::FCIERRE, "@d6.");
    w.button(kLookup, "...");
    w.entry("?GLO:COMPROBANTE", GLO::COMPROBANTE, "@s20").prompt("Comprobante :");
    w.string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Nro Orden", "?SHEET1");
    w.entry("?LOC:N_ORDEN", LOC.N_ORDEN, "@s20").prompt("Nro Orden :").inside("?TAB1");
    w.tab("?TAB2", "Por Comprobante", "?SHEET1");
    w.entry("?LOC:CBTE", LOC.CBTE, "@s20").prompt("Comprobante :").inside("?TAB2");
    w.tab("?TAB3", "Por Tercero", "?SHEET1");
    w.entry("?LOC:IDTERCERO", LOC.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB3");
    w.tab("?TAB4", "Por Razon Social", "?SHEET1");
    w.entry("?LOC:RAZONSOCIAL", LOC.RAZONSOCIAL, "@s80").prompt("Razon Social :").inside("?TAB4");
    DeclareList();
    w.button("?BUTTON6", "Desmarcar", "Borrar.ico");
    w.entry("?GLO:F_I", GLO::F_I, "@d6.").prompt("Fecha Contable :");
    w.button("?BUTTON5", "");
    w.choice("?LOC:TIPO_CONT", LOC.TIPO_CONT, "PreContabilización|Contabilización")
        .prompt("Tipo Contabilización :");
    w.entry("?GLO:ANO", GLO::ANO, "@s4").prompt("Periodo Contable :");
    w.entry("?GLO:MES", GLO::MES, "@s2");
    w.button("?OKBUTTON", "Realizar Contabilización", "Aceptar.ICO");
    w.button("?CLOSE", "Salir", "Exits.ico");
    w.button("?EVOEXPORTAR", "E&xportar", "export.ico");
    w.string("?LOC:CONT", rowCount_, "@n-14b");
    w.button("?BUTTON7", "Invertir Marcas", "Insertar.ico");
  }

  void LoadList() override {
    ClearRows();
    const std::string documentClass = clip(GLO::CLASE_NOM.view());
    if (documentClass == "C" || documentClass == "P") {
      for (const ListTable* table : {&kOrders, &kGlobalOrders}) {
        LoadRows(listStatement(*table, documentClass),
                 [table](OrderRow& row) { row.ESTADO = table->state; });
        Reset(true);
      }
    }
    LIST.sort(&OrderRow::N_ORDEN);
    Reset(true);
  }

  void SortByTab() override {
    switch (window().control("?SHEET1").selected()) {
      case 2:
        LIST.sort(&OrderRow::N_CBTE);
        break;
      case 3:
        LIST.sort(&OrderRow::IDTERCERO);
        break;
      case 4:
        LIST.sort(&OrderRow::RAZONSOCIAL);
        break;
      default:
        LIST.sort(&OrderRow::N_ORDEN);
        break;
    }
    Reset(true);
  }

  // The order window's own period check.
  void StartRun(const std::function<void()>& run) override {
    core::PostingPeriodCheck check;
    check.missingPeriodIsCode4 = false;
    check.rewritePeriod = false;
    check.askWhenNotCurrentMonth = false;
    check.refusalFocus = kLookup;
    check.messages[core::kDateOutsidePeriod] = {"Fecha Contable No esta en Rango ", " Verifique"};
    core::ValidatePostingPeriod(window(), check, run);
  }

  // An order listed on several rows (lines that differ in cheque, payment form or account)
  // is handed over once.
  void HandOver(const OrderRow& r, QCIG_Record& order) override {
    order.COMPANIA = GLO::CIAUSR.clip();
    order.CNSCIG = r.CNSCIG.clip();
    order.N_CBTE = r.N_CBTE.clip();
    order.N_ORDEN = r.N_ORDEN.clip();
    order.IDTERCERO = r.IDTERCERO.clip();
    order.ESTADO = r.ESTADO.view().substr(0, 1);
    order.FECHA = r.FECHA;
  }

  AfterRun RunHanded(OrderQueue& orders) override {
    const std::string mode = clip(LOC.TIPO_CONT.view());
    KERV_RPTPRECONTABLECIG(mode, orders);
    return mode == kPostingMode ? AfterRun::RemoveHandedBack : AfterRun::KeepRows;
  }

  struct Locals {
    Text<10> CLASE;
    CText<21> N_ORDEN;
    CText<21> CBTE;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
    CText<2> TIPO_CONT;
  } LOC;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTCIG() { kerv::core::runProcedure<kerv::posting::WinContCIG>(); }

KERV_EXPORT(KERV_WINCONTCIG, "Kerv:WinContCIG", "Contabilizacion de Ordenes", 2,
            [] { KERV_WINCONTCIG(); })
