#include "orders/win_tag_cig.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/exports.h"
#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "orders/order_authorization.h"
#include "orders/order_states.h"
#include "orders/slc_fct_cigd.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::orders {
namespace {

constexpr const char* kTitle = "Autorización de Ordenes";
constexpr const char* kList = "?LIST1";
constexpr const char* kCommitmentsButton = "?BUTTON8";

inline constexpr core::SystemVariable GenInConsg{
    "Kerv:GenInConsg", "Generar a Bancos Sin Indicador de Consignacion", core::kTextVariable, "N"};

// One row per order and payment destination of its pending lines: the select list and the
// group by.
// clang-format off
#define KERV_AUTHORIZATION_ROW(COLUMN, MARK, FIELD)                                                \
  FIELD(CNSCIG, CSTRING, 51, "CIG.CNSCIG")                                                         \
  MARK()                                                                                           \
  COLUMN(IDTERCERO, CSTRING, 21, "CIG.IDTERCERO", .heading = "Tercero", .width = 49, .picture = "@s20")         \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 119, .picture = "@s50") \
  COLUMN(N_ORDEN, CSTRING, 21, "CIG.N_ORDEN", .heading = "Nro Orden", .width = 45, .picture = "@s20")           \
  COLUMN(VALOR, REAL, 0, "CIG.VALOR", .heading = "Valor", .width = 68, .picture = "@n-18.2", .align = Right)    \
  COLUMN(FECHA, DATE, 0, "CIG.FECHA", .heading = "Fecha", .width = 47, .picture = "@d6.", .align = Right)       \
  COLUMN(PAGO, CSTRING, 21, "CIGD.FORMAPAGO", .heading = "Pago", .width = 60, .picture = "@s20")                \
  COLUMN(DESCRIPCION, CSTRING, 31, "FPF.DESCRIPCION", .heading = "Descripción", .width = 120, .picture = "@s30") \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 40, .picture = "@s10")                  \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 43, .picture = "@s20")         \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 80, .picture = "@s20")              \
  FIELD(N_CBTE, CSTRING, 17, "CIG.N_CBTE")
// clang-format on
KERV_LIST_ROW(AuthorizationRow, KERV_AUTHORIZATION_ROW, CNSCIG)

core::SqlStatement LoadStatement() {
  core::SqlStatement q("SELECT ");
  q.sql(AuthorizationRow::select())
      .sql(
          " FROM CIG,CIGD,PRO,FPF WHERE CIG.IDTERCERO = PRO.IDTERCERO AND CIG.CNSCIG = "
          "CIGD.CNSCIG AND CIGD.FORMAPAGO = FPF.FORMAPAGO AND CIG.VALOR > 0 AND CIG.COMPANIA = ");
  q.value(GLO::CIAUSR.view());
  q.sql(" AND ").sql("CIG.CLASE = ").value(GLO::CLASE_NOM.view());
  q.sql(" AND ").sql("CIG.ESTADO = ").value(kOrderLive);
  q.sql(" AND ").sql("CIGD.MCPCNS = ").value(" ");
  q.sql(" AND ").sql("CIGD.ESTADO = ").value(kLinePending);
  q.sql(" AND ").sql("CIGD.TABLA  = ").value("");
  q.sql(" AND ").sql("CIG.ORIGEN  = ").value(kCommitmentOrigin);
  q.sql(" AND ").sql("CIGD.TABLACNS = ").value(" ");
  q.sql(" GROUP BY ").sql(AuthorizationRow::select());
  q.sql(
      " ORDER BY CIG.IDTERCERO,CIG.CNSCIG,CIG.N_ORDEN,CIG.N_CBTE,CIG.VALOR,CIG.FECHA,CIGD.BANCO,"
      "CIGD.SUCURSAL,CIGD.CTA_BCO,CIGD.FORMAPAGO,PRO.RAZONSOCIAL,FPF.DESCRIPCION");
  return q;
}

class WinTagCIG
    : public core::MarkedListWindow<AuthorizationRow, AuthorizationQueue, core::Procedure> {
 public:
  explicit WinTagCIG(const char* key) : MarkedListWindow(listOptions(), key, kTitle) {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    {
      // Nothing of another run is left in the shared queue.
      zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{});
    }
    consignment_ = core::readText(GenInConsg);
    LoadList();
  }

  void CleanUp() override { zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{}); }

  ui::Level TakeAccepted() override {
    const ui::Level level = MarkedListWindow::TakeAccepted();
    const std::string control = event().control;
    if (ui::nameKey(control) == ui::nameKey(kCommitmentsButton)) {
      Update();
      ShowOrderCommitments(selectedKey());
    }
    SumMarkedOrders();
    return level;
  }

 private:
  static Options listOptions() {
    Options o;
    o.sheet = "?CURRENTTAB";
    o.clearButton = "?BUTTON9";
    o.invertButton = "?BUTTON10";
    o.exportButton = "";
    o.texts.question =
        "Se va a Iniciar el proceso de Autorizacion.|Si continua no lo puede Cancelar en el "
        "Informe| Desea Continuar ?";
    o.texts.questionCaption = "Confirme";
    o.handedKey = [](const AuthorizationEntry& e) { return e.CNSCIG.clip(); };
    return o;
  }

  void declareWindow() {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    DeclareLocatorTab(core::thirdPartyTab("?TAB1", 20), LOC.IDTERCERO, &AuthorizationRow::IDTERCERO,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::RAZONSOCIAL,
                      &AuthorizationRow::N_ORDEN);
    w.string("?LOC:TOTAL1", LOC.TOTAL1, "@n-18.2").prompt("Total :").inside("?TAB1");
    DeclareLocatorTab(core::companyNameTab("?TAB3", "@s50", 20), LOC.RAZONSOCIAL,
                      &AuthorizationRow::RAZONSOCIAL, &AuthorizationRow::RAZONSOCIAL,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::N_ORDEN);
    DeclareLocatorTab({"?TAB4", "Por Nro Orden", "?LOC:COMPROBANTE", "Nro Orden :", "@s20", 20},
                      LOC.COMPROBANTE, &AuthorizationRow::N_ORDEN, &AuthorizationRow::N_ORDEN,
                      &AuthorizationRow::IDTERCERO, &AuthorizationRow::RAZONSOCIAL);
    DeclareList();
    w.string("?LOC:REG_QCIG1", LOC.REG_QCIG1, "@S10").prompt("Nro Ordenes :");
    w.button(kCommitmentsButton, "Consultar Facturas").secure();
    w.button("?BUTTON9", "Desmarcar").secure();
    w.button("?BUTTON10", "Invertir Marcas").secure();
    w.button("?OKBUTTON", "Autorizar").secure();
    w.button("?CLOSE", "Salir").secure();
  }

  void LoadList() override {
    ClearRows();
    LoadRows(LoadStatement());
    // An order whose value rounds to no whole unit is not listed.
    for (std::size_t i = LIST.records(); i >= 1; --i) {
      if (std::round(LIST.row(i).VALOR) <= 0 && LIST.get(i) == 0) LIST.del();
    }
    rowCount_ = static_cast<std::int32_t>(LIST.records());
    SortByTab();
    if (LIST.records() > 0) selectRow(1);
    SumMarkedOrders();
  }

  // The row of the party under the cursor stays selected.
  void SortByTab() override {
    const std::string party = selectedField(&AuthorizationRow::IDTERCERO);
    MarkedListWindow::SortByTab();
    if (!party.empty()) LocateRow(&AuthorizationRow::IDTERCERO, party, 20);
  }

  // Rows, not orders: an order marked on two rows counts twice.
  void SumMarkedOrders() {
    LOC.REG_QCIG1 = SumMarked(&AuthorizationRow::VALOR, LOC.TOTAL1);
    core::enableWhileRows(window(), {kCommitmentsButton}, LIST.records());
    window().display();
  }

  bool ConfirmRun() override {
    core::ResetProcessLog();
    if (ui::message(
            "Se va a Iniciar el proceso de Autorizacion.|Si continua no lo puede Cancelar en el "
            "Informe| Desea Continuar ?",
            "Confirme", ui::Warning, ui::Yes | ui::No, ui::No) == ui::Yes) {
      return true;
    }
    ui::message("Para el proceso de Autorizacion", "Proceso No continuado", ui::Icon::Question,
                ui::OK);
    std::uint8_t flag = 0;
    core::writeProcessLog("El proceso de Autorizacion No SE continuo", flag);
    core::ShowProcessLog();
    LoadList();
    return false;
  }

  void HandOver(const AuthorizationRow& row, AuthorizationEntry& entry) override {
    entry.CNSCIG = row.CNSCIG.clip();
    entry.N_ORDEN = row.N_ORDEN.clip();
  }

  AfterRun RunHanded(AuthorizationQueue& orders) override {
    const AuthorizationOutcome outcome = AuthorizeMarkedOrders(orders, consignment_);
    if (outcome.committed > 0) {
      ui::message("Autorizaciones de Ordenes Realizadas ", "Proceso", ui::Icon::Information,
                  ui::OK);
    }
    core::ShowProcessLog();
    GLOBALRESPONSE = ui::RequestCompleted;
    return AfterRun::Reload;
  }

  struct Locals {
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    CText<21> COMPROBANTE;
    double TOTAL1 = 0;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
  std::string consignment_;
};

}  // namespace
}  // namespace kerv::orders

void KERV_WINTAGCIG() { kerv::core::runProcedure<kerv::orders::WinTagCIG>("Kerv:WinTagCIG"); }
void KERV_WINTAGCIGXXX() { kerv::core::runProcedure<kerv::orders::WinTagCIG>("Kerv:WinTagCIGXXX"); }

KERV_EXPORT(KERV_WINTAGCIG, "Kerv:WinTagCIG", "Autorización de Ordenes", 3,
            [] { KERV_WINTAGCIG(); })
KERV_EXPORT(KERV_WINTAGCIGXXX, "Kerv:WinTagCIGXXX", "Autorización de Ordenes", 3,
            [] { KERV_WINTAGCIGXXX(); })
