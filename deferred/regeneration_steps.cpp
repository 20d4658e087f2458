/*
 * Takes a regeneration through its shared steps: refuse a posted charge, lay out its months, have
 * the user complete items in memory, then replace the old items in one call. A posted charge or a
 * failed write is told to the user here; a cancelled form just returns false, and the caller has
 * to give the message.
 */
#include "deferred/regeneration_steps.h"

#include "deferred/charge_items.h"
#include "deferred/charge_state.h"
#include "deferred/frm_dfric.h"
#include "deferred/records.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

namespace ui = kerv::ui;

std::string NotRegeneratedCaption(const zunel::DFR_Record& charge) {
  return " No se Regenera " + charge.N_FACTURA.clip();
}

void TellKeptItems(const zunel::DFR_Record& charge, std::string_view why) {
  ui::message(why, NotRegeneratedCaption(charge), ui::Icon::Information);
}

bool RefusePostedCharge(const zunel::DFR_Record& charge) {
  if (!ChargeIsPosted(charge.CNSDFR.view())) return false;
  TellKeptItems(charge, kPostedItemsMessage);
  return true;
}

ChargeMonthList BuildChargeMonths(const zunel::DFR_Record& charge) {
  ChargeMonthList list;
  const std::string calendar = charge.TIPO_CAL.clip();
  // A blank calendar type counts as 'C'; of a longer text the first character decides.
  list.months =
      plimo::ChargeMonths(charge.F_INICIAL, charge.F_FINAL, calendar.empty() ? 'C' : calendar[0]);
  for (const plimo::ChargeMonth& m : list.months) list.totalDays += m.days;
  return list;
}

bool CompleteItemInForm(const zunel::DFR_Record& charge, zunel::DFRI_Record& item) {
  zunel::DFR.record() = charge;
  QDFRI_Queue form;
  form.buffer() = item;
  form.add();
  GLOBALREQUEST = ui::InsertRequest;
  KERV_FRMDFRIC(&form);
  // A form left without completing, or a queue not holding exactly one row, counts as cancelled,
  // and `item` stays as it was.
  if (GLOBALRESPONSE != ui::RequestCompleted || form.records() != 1) return false;
  zunel::DFRI_Record saved = form.row(1);
  // The caller's key fields win over whatever the form left in its row, so a number given before
  // the form opened still holds.
  saved.CNSDFR = item.CNSDFR;
  saved.CNSDFRP = item.CNSDFRP;
  saved.N_CUOTA = item.N_CUOTA;
  item = saved;
  return true;
}

bool WriteRegeneratedItems(const zunel::DFR_Record& charge,
                           const std::vector<zunel::DFRI_Record>& items, bool setAmounts) {
  switch (ReplaceChargeItems(charge.CNSDFR.view(), items, setAmounts)) {
    case ItemsWrite::Written:
      return true;
    case ItemsWrite::Posted:
      TellKeptItems(charge, kPostedItemsMessage);
      return false;
    default:
      TellKeptItems(charge, kNotWrittenMessage);
      return false;
  }
}

}  // namespace kerv::deferred
