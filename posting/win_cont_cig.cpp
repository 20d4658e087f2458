/*
 * Lets the user mark orders of one accounting period and hand them to the order posting. Picking a
 * period runs LoadList, which fills the list from the postable tables; StartRun then puts the
 * period check before the run, HandOver copies a marked row into a queue record, and RunHanded
 * calls the posting and tells the base class what becomes of the rows. The mode and the search
 * texts live in LOC, to which declareWindow binds the controls, so what the user chooses on screen
 * is what RunHanded reads.
 */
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
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "posting/order_posting.h"
#include "posting/order_posting_report.h"
#include "posting/postable_orders.h"
#include "posting/posting_variables.h"

namespace kerv::posting {
namespace {

using ui::Level;

constexpr const char* kKey = "Kerv:WinContCIG";
constexpr const char* kTitle = "Contabilizacion de Ordenes";

// One row of the order list: an order or global order line waiting for posting, read from the
// order table {T} (CIG or CIGT) and the lines, grouped by every column read.
// clang-format off
#define KERV_ORDER_ROW(COLUMN, MARK, FIELD)                                                        \
  COLUMN(CNSCIG, CSTRING, 51, "{T}.CNS{T}", .heading = "Consecutivo", .picture = "@s50",          \
         .hidden = true)                                                                           \
  MARK()                                                                                           \
  COLUMN(IDTERCERO, CSTRING, 21, "{T}.IDTERCERO", .heading = "Tercero", .width = 49,               \
         .picture = "@s20")                                                                        \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "PRO.RAZONSOCIAL", .heading = "Razon Social", .width = 119,     \
         .picture = "@s50")                                                                        \
  COLUMN(N_ORDEN, CSTRING, 13, "{T}.N_ORDEN", .heading = "Nro Orden", .width = 45,                 \
         .picture = "@s12")                                                                        \
  COLUMN(N_CBTE, CSTRING, 17, "{T}.N_CBTE", .heading = "Comprobante", .width = 52,                 \
         .picture = "@s16")                                                                        \
  COLUMN(N_CHEQUE, STRING, 20, "CIGD.N_CHEQUE", .heading = "Cheque", .width = 41,                  \
         .picture = "@s20")                                                                        \
  COLUMN(VALOR, REAL, 0, "{T}.VALOR", .heading = "Valor", .width = 68, .picture = "@n17.2",        \
         .align = Right)                                                                           \
  COLUMN(ESTADO, CSTRING, 21, "", .heading = "Estado", .picture = "@s20", .hidden = true)          \
  COLUMN(FECHA, DATE, 0, "{T}.FECHA", .heading = "Fecha", .width = 47, .picture = "@d6.",          \
         .align = Right)                                                                           \
  COLUMN(DESCRIPCION, CSTRING, 31, "FPF.DESCRIPCION", .heading = "Descripción", .width = 120,      \
         .picture = "@s30")                                                                        \
  COLUMN(BANCO, CSTRING, 11, "CIGD.BANCO", .heading = "Banco", .width = 40, .picture = "@s10")     \
  COLUMN(SUCURSAL, CSTRING, 21, "CIGD.SUCURSAL", .heading = "Sucursal", .width = 43,               \
         .picture = "@s20")                                                                        \
  COLUMN(CUENTA, CSTRING, 21, "CIGD.CTA_BCO", .heading = "Cuenta", .width = 80, .picture = "@s20") \
  FIELD(FORMAPAGO, CSTRING, 17, "CIGD.FORMAPAGO")                                                  \
  FIELD(ESTADO_ORDEN, CSTRING, 2, "{T}.ESTADO")
// clang-format on
KERV_LIST_ROW(OrderRow, KERV_ORDER_ROW, CNSCIG)

class WinContCIG : public core::MarkedListWindow<OrderRow, OrderQueue, core::PostingWindow> {
 public:
  // The base class is built before LOC, so the lambdas made from this may only store the pointer
  // and must not run until construction ends. declareWindow binds controls to LOC and therefore
  // waits for the constructor body, where LOC exists.
  WinContCIG() : MarkedListWindow(listOptions(), kKey, kTitle, postingOptions(this)) {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    ClearRows();
    AskPostingParameters();
    // The mode is set before the window is displayed, so it opens on preview and posting takes a
    // deliberate change. LoadList is not called here; it is wired to periodPicked.
    LOC.TIPO_CONT = "P";
    core::readNumber(vars::MCH_Cbte_Bco);
    core::readNumber(vars::CIG_Act_CIG);
    window().display();
  }

  Level TakeWindowEvent() override {
    // The base class handles the event first, so the focus set afterwards is the one that stands
    // when the window opens; its level is returned unchanged. The focus goes to the period lookup
    // because picking a period is what loads the list.
    const Level level = Procedure::TakeWindowEvent();
    if (event().kind == ui::EventKind::OpenWindow) window().setFocus(core::kPeriodLookupButton);
    return level;
  }

 private:
  static core::PostingWindowOptions postingOptions(WinContCIG* self) {
    // The pointer to member gives the shared base class the VCF_Record field that belongs to
    // orders. LOC is private to this class, so the class name reaches it through the lambda, and
    // the class choice bound to LOC.CLASE can show it.
    return {.postingClass = {kTitle, "Contabilizacion de Ordenes de Egreso",
                             "Contabilizacion de Ordenes de Ingreso", &zunel::VCF_Record::CBTE_CIG,
                             [self](std::string_view name) { self->LOC.CLASE = name; }},
            .periodPicked = [self] { self->LoadList(); }};
  }

  static Options listOptions() {
    // CNSCIG is the key that a list row and a handed record have in common, so HandOver must fill
    // it with the row's own value.
    return {.texts = core::postingRunTexts("Seleccione Ordenes para Contabilizar "),
            .handedKey = core::keyField(&QCIG_Record::CNSCIG)};
  }

  void declareWindow() {
    ui::Window& w = window();
    DeclareClassChoice("Ordenes de :", LOC.CLASE);
    DeclareVoucher();
    w.sheet("?SHEET1");
    DeclareLocatorTab({"?TAB1", "Por Nro Orden", "?LOC:N_ORDEN", "Nro Orden :", "@s20"},
                      LOC.N_ORDEN, &OrderRow::N_ORDEN);
    DeclareLocatorTab({"?TAB2", "Por Comprobante", "?LOC:CBTE", "Comprobante :", "@s20"}, LOC.CBTE,
                      &OrderRow::N_CBTE);
    DeclareLocatorTab(core::thirdPartyTab("?TAB3"), LOC.IDTERCERO, &OrderRow::IDTERCERO);
    DeclareLocatorTab(core::companyNameTab("?TAB4", "@s80"), LOC.RAZONSOCIAL,
                      &OrderRow::RAZONSOCIAL);
    DeclareList();
    DeclareClearButton(MarkButtonIcons::Shown);
    // The preview or posting choice sits with the posting date in this window and is bound to
    // LOC.TIPO_CONT, the field RunHanded reads when the run starts.
    DeclarePostingDate(
        {.calendarText = "", .mode = core::PostingModeChoice{"?LOC:TIPO_CONT", LOC.TIPO_CONT}});
    DeclareRunButtons("Realizar Contabilización");
    DeclareExportButton();
    w.string("?LOC:CONT", rowCount_, "@n-14b");
    DeclareInvertButton(MarkButtonIcons::Shown);
  }

  void LoadList() override {
    // Clearing happens once, ahead of the loop; inside it, each table would wipe out the rows of
    // the table before.
    ClearRows();
    const std::string documentClass = clip(GLO::CLASE_NOM.view());
    // With a class other than "C" or "P" no query is run and the list stays empty.
    if (documentClass == "C" || documentClass == "P") {
      for (const PostableTable& table : kPostableTables) {
        // The table name is put into the row's column list, so one row layout serves both tables:
        // "{T}.CNS{T}" becomes CIG.CNSCIG for one and CIGT.CNSCIGT for the other. ESTADO has no
        // column expression and is filled here from the table's entry; the order's own state is
        // read separately into ESTADO_ORDEN.
        LoadRows(PostableOrdersStatement(table.name, OrderRow::select(table.name), documentClass),
                 [&table](OrderRow& row) { row.ESTADO = table.state; });
        Reset(true);
      }
    }
    // Rows arrive table by table, so sorting after the loop is what mixes orders and global orders
    // into one sequence by order number.
    LIST.sort(&OrderRow::N_ORDEN);
    Reset(true);
  }

  // The order window's own period check.
  void StartRun(const std::function<void()>& run) override {
    core::PostingPeriodCheck check{.missingPeriodIsCode4 = false,
                                   .rewritePeriod = false,
                                   .askWhenNotCurrentMonth = false,
                                   .refusalFocus = core::kPeriodLookupButton};
    // Just this one message is replaced; the other entries of messages keep what the check was
    // built with. The run is passed along as a function, so it is ValidatePostingPeriod that
    // decides whether it starts.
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
    // This is the state LoadList took from the table's entry, cut to its first character; an empty
    // state gives an empty text.
    order.ESTADO = r.ESTADO.view().substr(0, 1);
    order.FECHA = r.FECHA;
  }

  AfterRun RunHanded(OrderQueue& orders) override {
    // The mode is copied before the call, so the same value governs both the run and what happens
    // to the rows afterwards.
    const std::string mode = clip(LOC.TIPO_CONT.view());
    KERV_RPTPRECONTABLECIG(mode, orders);
    // A preview leaves its orders waiting for posting, so their rows stay; removal is asked for in
    // posting mode alone.
    return mode == kPostingMode ? AfterRun::RemoveHandedBack : AfterRun::KeepRows;
  }

  // The search texts are one longer than their entry pictures: 21 for the @s20 entries and 81 for
  // the @s80 one.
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

// The key and the title repeat kKey and kTitle as literals, so a change to either has to be made
// in both places.
KERV_EXPORT(KERV_WINCONTCIG, "Kerv:WinContCIG", "Contabilizacion de Ordenes", 2,
            [] { KERV_WINCONTCIG(); })
