#include "orders/slc_fct_cigd.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message.h"

namespace kerv::orders {
namespace {

using ui::Level;
using zunel::FCT;
using zunel::FCT_Record;
using zunel::FCTI;
using zunel::FCTI_Record;

constexpr const char* kKey = "Kerv:SlcFCTCIGD";
constexpr const char* kTitle = "Compromisos Financieros";
constexpr const char* kCommitments = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

// Days by which a due date lies before the order's date, and after it. A blank due date
// counts neither (it would count the days since day 0).
std::int32_t daysOverdue(Date due) {
  return due != 0 && due <= GLO::FECHAORDEN ? GLO::FECHAORDEN - due : 0;
}
std::int32_t daysToDue(Date due) {
  return due != 0 && due > GLO::FECHAORDEN ? due - GLO::FECHAORDEN : 0;
}

// Red on yellow, yellow on red when selected: the overdue days of a commitment.
ui::Colored<std::int32_t> overdueCell(Date due) {
  const std::int32_t days = daysOverdue(due);
  if (days <= 0) return {days, {}};
  return {days, {0xFF, 0xFFFF, 0xFFFF, 0xFF}};
}

// A staff member's names, each without trailing blanks, joined by one blank.
std::string staffName(std::string_view code) {
  zunel::FUN.clear();
  zunel::FUN.FUNCIONARIO = code;
  if (zunel::FUN.get(zunel::FUN.FUNLLAVE) != 0) zunel::FUN.clear();
  return zunel::FUN.NOMBRES.clip() + " " + zunel::FUN.APELLIDOS.clip();
}

// clang-format off
#define KERV_ORDER_COMMITMENTS(FIELD, CELL, READ)                                                        \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                                 \
  FIELD(N_FACTURA, .heading = "Factura", .width = 64, .picture = "@s16")                                 \
  FIELD(F_FACTURA, .heading = "Factura", .width = 36, .picture = "@d5.")                                 \
  FIELD(F_VENCE, .heading = "Vencimiento :", .width = 36, .picture = "@d5.")                             \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 60, .picture = "@n-15.2", .align = Right)           \
  FIELD(VR_FACTURA, .heading = "Valor", .width = 60, .picture = "@n15.2", .align = Right)                \
  CELL((r.VR_TOTAL - r.ACUM_PAG), .heading = "Saldo", .width = 64, .picture = "@n-16.2", .align = Right) \
  CELL(overdueCell(r.F_VENCE), .heading = "-", .width = 16, .picture = "@n4", .align = Right)            \
  CELL(daysToDue(r.F_VENCE), .heading = "+", .width = 16, .picture = "@n4", .align = Right)              \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 30, .picture = "@s2")                            \
  FIELD(TIPO_CAL, .heading = "Tipo de Calendario", .width = 30, .picture = "@s1")                        \
  FIELD(COBRADOR, .heading = "Código del Cobrador :", .width = 48, .picture = "@s12")                    \
  FIELD(VENDEDOR, .heading = "Código del Vendedor :", .width = 48, .picture = "@s12")                    \
  FIELD(CONCEPTO, .heading = "Concepto", .width = 200, .picture = "@s255")                               \
  FIELD(CNSFCT, .heading = "Consecutivo", .width = 160, .picture = "@s40")                               \
  READ(ACUM_PAG) READ(ESTADO)
// clang-format on
KERV_BROWSE_VIEW(OrderCommitmentsView, FCT_Record, KERV_ORDER_COMMITMENTS)

// What a commitment row keeps besides its columns, shown while it is highlighted.
struct CommitmentNames {
  std::string party, seller, collector;
};

class OrderCommitments : public ui::ViewBrowse<OrderCommitmentsView> {
 public:
  explicit OrderCommitments(ui::WindowManager& manager) : ViewBrowse(manager, kCommitments, FCT) {}

  // Annulled commitments are not shown.
  RowCheck ValidateRecord() override {
    return FCT.ESTADO.blank() ? RowCheck::Keep : RowCheck::Skip;
  }

  void SetQueueRecord() override {
    core::readThirdParty(FCT.IDTERCERO);
    names_.push_back({zunel::PRO.RAZONSOCIAL.str(), staffName(FCT.VENDEDOR.view()),
                      staffName(FCT.COBRADOR.view())});
  }

  // The names of the highlighted commitment; blank when none is highlighted.
  CommitmentNames highlightedNames() {
    const std::size_t row = highlighted();
    return row == 0 ? CommitmentNames{} : names_[row - 1];
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    names_.clear();
    if (ViewBrowse::load(where, key, limit) == 0) return 0;
    core::react(core::filterStop(), filter());
    return 0;
  }

 private:
  std::vector<CommitmentNames> names_;  // one per row read
};

// clang-format off
#define KERV_COMMITMENT_ITEMS(FIELD, CELL, READ)                                                         \
  FIELD(N_CUOTA, .heading = "Cuota Número :", .width = 30, .picture = "@n2", .align = Right)             \
  FIELD(IMPUTACION, .heading = "Imputacion", .width = 64, .picture = "@s16")                             \
  FIELD(F_P_C, .heading = "Vencimiento", .width = 36, .picture = "@d5.")                                 \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 60, .picture = "@n15.2", .align = Right)            \
  FIELD(ACUM_PAG, .heading = "Acumulado Pagado", .width = 60, .picture = "@n15.2", .align = Right)       \
  CELL((r.VR_TOTAL - r.ACUM_PAG), .heading = "Saldo", .width = 64, .picture = "@n-16.2", .align = Right) \
  FIELD(DB_CR, .heading = "Db/Cr", .width = 20, .picture = "@s2")                                        \
  CELL(daysOverdue(r.F_P_C), .heading = "Antes", .width = 16, .picture = "@n4", .align = Right)          \
  CELL(daysToDue(r.F_P_C), .heading = "Despues", .width = 16, .picture = "@n4", .align = Right)          \
  FIELD(ESTADO, .heading = "Estado", .width = 16, .picture = "@s1")
// clang-format on
KERV_BROWSE_VIEW(CommitmentItemsView, FCTI_Record, KERV_COMMITMENT_ITEMS)

class CommitmentItems : public ui::ViewBrowse<CommitmentItemsView> {
 public:
  explicit CommitmentItems(ui::WindowManager& manager) : ViewBrowse(manager, kItems, FCTI) {}

  void SetQueueRecord() override {
    core::readImputation(FCTI.IMPUTACION);
    descriptions_.push_back(zunel::IPF.DESCRIPCION.str());
  }

  // The imputation's description of the highlighted item; blank when none is highlighted.
  std::string highlightedDescription() {
    const std::size_t row = highlighted();
    return row == 0 ? std::string() : descriptions_[row - 1];
  }

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    descriptions_.clear();
    return ViewBrowse::load(where, key, limit);
  }

 private:
  std::vector<std::string> descriptions_;  // one per row read
};

class SlcFCTCIGD : public core::Procedure {
 public:
  SlcFCTCIGD() : Procedure(kKey, kTitle), commitments_(*this), items_(*this) {
    ui::Window& w = window();
    w.string("?CIG:N_ORDEN", zunel::CIG.N_ORDEN, "@s16").prompt("Orden :");
    w.sheet("?CURRENTTAB");
    w.tab("?TAB1", "Por Tercero", "?CURRENTTAB");
    w.list(kCommitments).columns(OrderCommitmentsView::columns()).inside("?TAB1");
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60").inside("?TAB1");
    w.string("?LOC:COB", LOC.COB, "@s50").prompt("Cobrador :").inside("?TAB1");
    w.string("?LOC:ASE", LOC.ASE, "@s50").prompt("Vendedor :").inside("?TAB1");
    w.button("?SELECT", "&Seleccionar").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB2", "Items", "?SHEET2");
    w.list(kItems).columns(CommitmentItemsView::columns()).inside("?TAB2");
    w.string("?IPF:DESCRIPCION", zunel::IPF.DESCRIPCION, "@s60").inside("?TAB2");
    w.button("?CLOSE", "Sa&lir").secure();
    w.button("?HELP", "A&yuda").secure();
    setCloseButton("?CLOSE");
  }

 protected:
  void SetupManagers() override {
    const std::string documentClass = upper(GLO::CLASE.clip());
    if (documentClass == "P") window().setTitle("Cuentas Por Pagar");
    if (documentClass == "C") window().setTitle("Cuentas Por Cobrar");
    commitments_.AddSortOrder(FCT.FCTLLAVE0);
    commitments_.SetSelectButton("?SELECT");
    items_.AddSortOrder(FCTI.FCTILLAVE);
    items_.AddStepLocator([](const FCTI_Record& r) { return std::to_string(r.N_CUOTA); });
    core::RelateToParent(items_, commitments_, "A.CNSFCT", &FCT_Record::CNSFCT);
  }

  // The commitments the order's lines name, each once: a subquery, so that an order of any
  // number of lines fits the statement.
  void LoadWindow() override {
    core::SqlStatement filter("A.CNSFCT IN (SELECT CIGD.CNSFCT FROM CIGD WHERE CIGD.CNSCIG = ");
    filter.value(zunel::CIG.CNSCIG).sql(")");
    commitments_.SetFilter(filter.text());
    Reset(true);
    showHighlighted();
  }

  // The names shown are those of the rows highlighted, whatever moved the highlight.
  Level TakeEvent() override {
    const Level level = Procedure::TakeEvent();
    showHighlighted();
    return level;
  }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?HELP") core::showHelp(kKey);
    return level;
  }

 private:
  void showHighlighted() {
    const CommitmentNames names = commitments_.highlightedNames();
    zunel::PRO.RAZONSOCIAL = names.party;
    LOC.ASE = names.seller;
    LOC.COB = names.collector;
    zunel::IPF.DESCRIPCION = items_.highlightedDescription();
    window().display();
  }

  struct Locals {
    CText<51> ASE;
    CText<51> COB;
  } LOC;
  OrderCommitments commitments_;
  CommitmentItems items_;
};

}  // namespace

void ShowOrderCommitments(std::string_view orderKey) {
  if (clip(orderKey).empty()) {
    ui::message("Marque el Comprobante que Desea Consultar Facturas", "Consultar Facturas",
                ui::Icon::Information, ui::OK);
    return;
  }
  zunel::CIG.clear();
  zunel::CIG.CNSCIG = clip(orderKey);
  if (zunel::CIG.get(zunel::CIG.CIGLLAVE0) != 0) zunel::CIG.clear();
  GLO::FECHAORDEN = zunel::CIG.FECHA;
  KERV_SLCFCTCIGD();
}

}  // namespace kerv::orders

void KERV_SLCFCTCIGD() { kerv::core::runProcedure<kerv::orders::SlcFCTCIGD>(); }

KERV_EXPORT(KERV_SLCFCTCIGD, "Kerv:SlcFCTCIGD", "Compromisos Financieros", 3,
            [] { KERV_SLCFCTCIGD(); })
