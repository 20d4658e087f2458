#pragma once
// What the two reprint windows share ("ReImpresion de Ordenes de Egreso" and "... de
// Ingreso"): the payment list (payments/payment_list_window.h) with its tab "Por Comprobante"
// and the order by tab that keeps the selected voucher, and the period and date fields. A
// window adds its own fields, its statements and its print; nothing here writes a table.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/list_row.h"
#include "outside/zunel/queues.h"
#include "payments/payment_list_window.h"
#include "payments/payment_lists.h"
#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::payments {

// One listed order (or global order) and paying account; its number shown as a voucher.
#define KERV_REPRINT_ROW(COLUMN, MARK, FIELD) \
  KERV_PAYMENT_LIST_ROW(COLUMN, MARK, FIELD, "N_CBTE", "Comprobante")
KERV_LIST_ROW(ReprintRow, KERV_REPRINT_ROW, CNSCIG)

using ReprintQueue = Queue<GLO::QGCIG_Record>;

class ReprintWindow : public PaymentListWindow<ReprintRow> {
 public:
  ReprintWindow(std::string key, std::string title);

 protected:
  // The fields every reprint window has, after the window's own.
  void DeclareCommonControls();
  ui::Level TakeAccepted() override;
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
  } LOC;
};

}  // namespace kerv::payments
