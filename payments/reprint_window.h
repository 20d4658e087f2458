#pragma once
// What the two reprint windows share ("ReImpresion de Ordenes de Egreso" and "... de
// Ingreso"): the list of orders with its marks, the period and date fields, the locators on
// the tabs "Por Tercero", "Por Razon Social" and "Por Comprobante", the sort by tab that keeps
// the selected voucher, the row count and the commitments viewer. A window adds its own
// fields, its statements and its print; nothing here writes a table.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/list_row.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "outside/zunel/queues.h"
#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::payments {

// One listed order (or global order) and paying account.
// clang-format off
#define KERV_REPRINT_ROW(COLUMN, MARK, FIELD)                                   \
  FIELD(CNSCIG, CSTRING, 51, 1)                                                 \
  MARK()                                                                        \
  COLUMN(IDTERCERO, CSTRING, 21, "Tercero", 50, "@s20", Left, 2)                \
  COLUMN(RAZONSOCIAL, CSTRING, 51, "Razon Social", 117, "@s50", Left, 11)       \
  COLUMN(N_CBTE, CSTRING, 21, "Comprobante", 50, "@s20", Left, 3)               \
  COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 4)                       \
  COLUMN(FECHA, DATE, 0, "Fecha", 45, "@d6.", Right, 5)                         \
  FIELD(DESCRIPCION, CSTRING, 31, 10)                                           \
  COLUMN(PAGO, CSTRING, 21, "Pago", 42, "@s20", Left, 6)                        \
  COLUMN(FMT_CBTE, CSTRING, 11, "Cbte", 40, "@s10", Left, 12)                   \
  COLUMN(FMT_CHEQUE, CSTRING, 11, "Cheque", 40, "@s10", Left, 13)               \
  COLUMN(BANCO, CSTRING, 11, "Banco", 26, "@s10", Left, 7)                      \
  COLUMN(SUCURSAL, CSTRING, 21, "Sucursal", 36, "@s20", Left, 8)                \
  COLUMN(CUENTA, CSTRING, 21, "Cuenta", 80, "@s20", Left, 9)                    \
  FIELD(ESTADO, CSTRING, 2, 0)
// clang-format on
KERV_LIST_ROW(ReprintRow, KERV_REPRINT_ROW, CNSCIG)

using ReprintQueue = Queue<GLO::QGCIG_Record>;

class ReprintWindow : public core::MarkedListWindow<ReprintRow, ReprintQueue, core::Procedure> {
 public:
  ReprintWindow(std::string key, std::string title);

 protected:
  // The fields every reprint window has, after the window's own.
  void DeclareCommonControls();
  ui::Level TakeAccepted() override;
  ui::Level TakeEvent() override;
  void SortByTab() override;
  void LoadWindow() override;
  void CleanUp() override;
  bool ConfirmRun() override { return true; }
  void HandOver(const ReprintRow& row, GLO::QGCIG_Record& entry) override;
  // The date texts of a statement: year, month and day of the date, eight digits.
  static std::string dateText(Date d);
  // Whether the event is the accept of that control.
  bool isAccepted(std::string_view control) const;

  struct Locals {
    CText<5> ANO;
    CText<3> MES;
    Date F_D = 0;
    Date F_H = 0;
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    CText<21> COMPROBANTE;
    std::int32_t REG_QCIG1 = 0;
  } LOC;
};

}  // namespace kerv::payments
