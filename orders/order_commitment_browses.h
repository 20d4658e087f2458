#pragma once
// The two browses of the commitments viewer (orders/slc_fct_cigd.h): the live commitments of
// the order in the CIG buffer and the items of the highlighted one, each with its balance and
// the days its due date lies before or after the order's date (GLO::FECHAORDEN; overdue days
// of a commitment in red on yellow). Each row keeps the names the window shows beside it.
#include <cstdint>
#include <string>

#include "core/noted_browse.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/ui/list_view.h"

namespace kerv::orders {

// Days by which a due date lies before the order's date, and after it. A blank due date
// counts neither (it would count the days since day 0).
std::int32_t daysOverdue(Date due);
std::int32_t daysToDue(Date due);
// The overdue days of a commitment, red on yellow (yellow on red when selected) when some.
ui::Colored<std::int32_t> overdueCell(Date due);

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
KERV_BROWSE_VIEW(OrderCommitmentsView, zunel::FCT_Record, KERV_ORDER_COMMITMENTS)

// The names of a commitment shown while it is highlighted.
struct CommitmentNames {
  std::string party, seller, collector;
};

class OrderCommitments : public core::NotedBrowse<OrderCommitmentsView, CommitmentNames> {
 public:
  OrderCommitments(ui::WindowManager& manager, std::string_view list)
      : NotedBrowse(manager, list, zunel::FCT) {}

  // Annulled commitments are not shown.
  RowCheck ValidateRecord() override;

 protected:
  CommitmentNames note() override;
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override;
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
KERV_BROWSE_VIEW(CommitmentItemsView, zunel::FCTI_Record, KERV_COMMITMENT_ITEMS)

// The items; each keeps its imputation's description.
class CommitmentItems : public core::NotedBrowse<CommitmentItemsView, std::string> {
 public:
  CommitmentItems(ui::WindowManager& manager, std::string_view list)
      : NotedBrowse(manager, list, zunel::FCTI) {}

 protected:
  std::string note() override;
};

}  // namespace kerv::orders
