#include "posting/win_cont_cig.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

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
#include "posting/order_posting.h"
#include "posting/order_posting_report.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContCIG";
constexpr const char* kTitle = "Contabilizacion de Ordenes";
constexpr const char* kList = "?LIST1";
constexpr const char* kLookup = "?CALLLOOKUP:2";
constexpr const char* kClassList = "?GLO:CLASE";

// One row of the order list.
struct OrderRow {
  CText<51> CNSCIG;
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = core::kUnmarkedIcon;
  CText<21> IDTERCERO;
  CText<51> RAZONSOCIAL;
  CText<13> N_ORDEN;
  CText<17> N_CBTE;
  Text<20> N_CHEQUE;
  double VALOR = 0;
  CText<21> ESTADO;
  Date FECHA = 0;
  CText<31> DESCRIPCION;
  CText<11> BANCO;
  CText<21> SUCURSAL;
  CText<21> CUENTA;
};

const core::ListExport kOrdersExport{"1,2,4,5,6,7,8,9,10,11,12,13,14,15,",
                                     {{"Consecutivo", "@s50"},
                                      {"", "@n3"},
                                      {"Tercero", "@s20"},
                                      {"Razon Social", "@s50"},
                                      {"Nro Orden", "@s12"},
                                      {"Comprobante", "@s16"},
                                      {"Cheque", "@s20"},
                                      {"Valor", "@n17.2"},
                                      {"Estado", "@s20"},
                                      {"Fecha", "@d6."},
                                      {"Descripción", "@s30"},
                                      {"Banco", "@s10"},
                                      {"Sucursal", "@s20"},
                                      {"Cuenta", "@s20"}}};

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
  q.sql("CIGD.ESTADO = ").value(documentClass == "C" ? "1" : "2").sql(" AND ");
  q.sql("CIGD.MCPCNS = ").value(" ").sql(" AND ");
  q.sql("YEAR(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::ANO.view()))).sql(" AND ");
  q.sql("MONTH(" + p + "FECHA) = ").number(static_cast<int>(val(GLO::MES.view())));
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) != 0) {
    q.sql(" AND " + p + "USUARIO = ").value(GLO::USUARIO);
  }
  q.sql(" GROUP BY ").sql(t.groupBy);
  return q;
}

class WinContCIG : public core::PostingWindow {
 public:
  WinContCIG()
      : PostingWindow(kKey, kTitle, postingOptions(this)), tagged_(*this, LIST, kList, buttons()) {
    declareWindow();
    setSecuredControls({"?CallLookup:2", "?glo:comprobante", "?LOC:N_ORDEN", "?LOC:CBTE",
                        "?LOC:IDTERCERO", "?LOC:RAZONSOCIAL", "?Button6", "?GLO:F_I", "?Button5",
                        "?GLO:ANO", "?GLO:MES", "?OkButton", "?Close", "?EvoExportar", "?Button7"});
    addLookup(oskan::SLCCPCA);
    addCalendarButton("?BUTTON5", GLO::F_I);
    tagged_.setExport(kOrdersExport, [](const OrderRow& r, core::ExportFields& out) {
      out.add(r.CNSCIG).add(r.MARCA).add(r.MARCA_ICON).add(r.IDTERCERO).add(r.RAZONSOCIAL);
      out.add(r.N_ORDEN).add(r.N_CBTE).add(r.N_CHEQUE).add(r.VALOR).add(r.ESTADO);
      out.add(r.FECHA).add(r.DESCRIPCION).add(r.BANCO).add(r.SUCURSAL).add(r.CUENTA);
    });
    addPart(tagged_);
  }

 protected:
  void LoadWindow() override {
    LIST.free();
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
            .reloadList = [self] { self->LoadOrders(); }};
  }

  static core::TaggedList<OrderRow>::Buttons buttons() {
    return {.clear = "?BUTTON6",
            .invert = "?BUTTON7",
            .exportList = "?EVOEXPORTAR",
            .process = {"?OKBUTTON"}};
  }

  void TakeWindowControl(const std::string& control) override {
    if (control == "?OKBUTTON") {
      post();
    } else if (control == "?LOC:N_ORDEN") {
      LocateTyped(control, kList, LIST, &OrderRow::N_ORDEN);
    } else if (control == "?LOC:CBTE") {
      LocateTyped(control, kList, LIST, &OrderRow::N_CBTE);
    } else if (control == "?LOC:IDTERCERO") {
      LocateTyped(control, kList, LIST, &OrderRow::IDTERCERO);
    } else if (control == "?LOC:RAZONSOCIAL") {
      LocateTyped(control, kList, LIST, &OrderRow::RAZONSOCIAL);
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
    w.list(kList)
        .columns({{"Consecutivo", 0, "@s50"},
                  core::markColumn(),
                  {"Tercero", 49, "@s20"},
                  {"Razon Social", 119, "@s50"},
                  {"Nro Orden", 45, "@s12"},
                  {"Comprobante", 52, "@s16"},
                  {"Cheque", 41, "@s20"},
                  {"Valor", 68, "@n17.2", ui::Align::Right},
                  {"Estado", 0, "@s20"},
                  {"Fecha", 47, "@d6.", ui::Align::Right},
                  {"Descripción", 120, "@s30"},
                  {"Banco", 40, "@s10"},
                  {"Sucursal", 43, "@s20"},
                  {"Cuenta", 80, "@s20"}})
        .from(ui::queueRows(LIST, [](const OrderRow& r, ui::RowWriter& out) {
          out.cell(r.CNSCIG).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.IDTERCERO);
          out.cell(r.RAZONSOCIAL).cell(r.N_ORDEN).cell(r.N_CBTE).cell(r.N_CHEQUE.view());
          out.cell(r.VALOR).cell(r.ESTADO).cell(r.FECHA).cell(r.DESCRIPCION).cell(r.BANCO);
          out.cell(r.SUCURSAL).cell(r.CUENTA);
        }));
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
    w.string("?LOC:CONT", LOC.CONT, "@n-14b");
    w.button("?BUTTON7", "Invertir Marcas", "Insertar.ico");
  }

  void LoadOrders() {
    LIST.free();
    LOC.CONT = 0;
    const std::string documentClass = clip(GLO::CLASE_NOM.view());
    if (documentClass == "C" || documentClass == "P") {
      loadRows(kOrders, documentClass);
      loadRows(kGlobalOrders, documentClass);
    }
    LIST.sort(&OrderRow::N_ORDEN);
    Reset(true);
  }

  void loadRows(const ListTable& table, const std::string& documentClass) {
    if (core::execute(zunel::WQBS, listStatement(table, documentClass), core::driverMessage()) !=
        0) {
      return;
    }
    const zunel::WQBS_Record& c = zunel::WQBS;
    while (zunel::WQBS.next() == 0) {
      ProcessPending();
      LIST.clear();
      LIST.CNSCIG = c.C1.view();
      LIST.IDTERCERO = c.C2.view();
      LIST.RAZONSOCIAL = c.C3.view();
      LIST.N_ORDEN = c.C4.view();
      LIST.N_CBTE = c.C5.view();
      LIST.N_CHEQUE = c.C6.view();
      LIST.VALOR = core::columnNumber(c.C7.view());
      LIST.FECHA = core::columnDate(c.C8.view());
      LIST.DESCRIPCION = c.C9.view();
      LIST.BANCO = c.C10.view();
      LIST.SUCURSAL = c.C11.view();
      LIST.CUENTA = c.C12.view();
      LIST.ESTADO = table.state;
      if (core::addUnmarked(LIST) == 0) ++LOC.CONT;
    }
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

  // The order window's own period check, then the posting of the marked orders.
  void post() {
    Update();
    core::PostingPeriodCheck check;
    check.missingPeriodIsCode4 = false;
    check.rewritePeriod = false;
    check.askWhenNotCurrentMonth = false;
    check.refusalFocus = kLookup;
    check.messages[core::kDateOutsidePeriod] = {"Fecha Contable No esta en Rango ", " Verifique"};
    core::ValidatePostingPeriod(window(), check, [this] { postMarked(); });
  }

  void postMarked() {
    if (!ConfirmPostingRun()) return;
    OrderQueue orders = markedOrders();
    if (orders.records() == 0) {
      RefusePostingRun("Seleccione Ordenes para Contabilizar ");
      return;
    }
    const std::string mode = clip(LOC.TIPO_CONT.view());
    KERV_RPTPRECONTABLECIG(mode, orders);
    Response = GLOBALRESPONSE;
    if (Response != ui::RequestCompleted) {
      RefusePostingRun("Cancelado en Generacion ");
      return;
    }
    if (mode == kPostingMode) removePosted(orders);
    LOC.CONT = static_cast<std::int32_t>(LIST.records());
    Reset(true);
  }

  // The marked rows, top to bottom, one entry per order: an order listed on several rows
  // (lines that differ in cheque, payment form or account) is handed over once.
  OrderQueue markedOrders() const {
    OrderQueue orders;
    std::unordered_set<std::string> keys;
    for (const OrderRow& r : LIST) {
      if (!core::marked(r) || !keys.insert(r.CNSCIG.clip()).second) continue;
      orders.clear();
      orders.COMPANIA = GLO::CIAUSR.clip();
      orders.CNSCIG = r.CNSCIG.clip();
      orders.N_CBTE = r.N_CBTE.clip();
      orders.N_ORDEN = r.N_ORDEN.clip();
      orders.IDTERCERO = r.IDTERCERO.clip();
      orders.ESTADO = r.ESTADO.view().substr(0, 1);
      orders.FECHA = r.FECHA;
      orders.add();
    }
    return orders;
  }

  // Every list row of an order the posting handed back.
  void removePosted(const OrderQueue& posted) {
    std::unordered_set<std::string> keys;
    for (const QCIG_Record& order : posted) keys.insert(order.CNSCIG.clip());
    for (std::size_t i = LIST.records(); i >= 1; --i) {
      if (keys.contains(LIST.row(i).CNSCIG.clip()) && LIST.get(i) == 0) LIST.del();
    }
  }

  struct Locals {
    Text<10> CLASE;
    CText<21> N_ORDEN;
    CText<21> CBTE;
    CText<21> IDTERCERO;
    CText<81> RAZONSOCIAL;
    CText<2> TIPO_CONT;
    std::int32_t CONT = 0;
  } LOC;
  Queue<OrderRow> LIST;
  core::TaggedList<OrderRow> tagged_;
};

}  // namespace
}  // namespace kerv::posting

void KERV_WINCONTCIG() { kerv::core::runProcedure<kerv::posting::WinContCIG>(); }

KERV_EXPORT(KERV_WINCONTCIG, "Kerv:WinContCIG", "Contabilizacion de Ordenes", 2,
            [] { KERV_WINCONTCIG(); })
