/*
 * Opens the header and item forms, or deletes an item, and then brings the charge's items and
 * amounts into line. Requests and answers pass through GLOBALREQUEST and GLOBALRESPONSE, rows
 * through the shared table buffers, so the caller must fill those first. Period mode decides
 * whether amounts are recalculated here.
 */
#include "deferred/charge_actions.h"

#include <cstdint>
#include <string>

#include "deferred/charge_items.h"
#include "deferred/frm_dfr.h"
#include "deferred/frm_dfric.h"
#include "deferred/item_period.h"
#include "deferred/period_generation.h"
#include "deferred/template_generation.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;

int deleteItem() {
  if (ui::message("Desea borrar el registro ?", "Confirma Borrado", ui::Warning, ui::Yes | ui::No,
                  ui::Yes) != ui::Yes)
    return ui::RequestCancelled;
  switch (DeleteChargeItem(zunel::DFRI.record(), !periodMode())) {
    case ItemDeletion::Deleted:
    // Losing the whole charge with the item also counts as completed, which makes the browse
    // refill both lists.
    case ItemDeletion::ChargeDeleted:
      return ui::RequestCompleted;
    case ItemDeletion::Posted:
      ui::message("El item " + std::to_string(zunel::DFRI.N_CUOTA) +
                  " fue contabilizado o ya no existe; no se borra");
      return ui::RequestCancelled;
    default:
      return ui::RequestCancelled;
  }
}

}  // namespace

int RunHeaderAction(int request) {
  GLOBALREQUEST = static_cast<std::uint8_t>(request);
  KERV_FRMDFR();
  // Copied at once, so whatever the rebuilding below does to the global cannot alter the answer.
  const int response = GLOBALRESPONSE;
  if (response == ui::RequestCompleted && request != ui::DeleteRequest) {
    if (periodMode()) {
      RegenerateByPeriod();
    } else if (!RegenerateFromTemplate()) {
      UpdateChargeAmounts(GLO::CNSDFR.view(), false);
    }
  }
  GLO::PORCENTAJE = 0;
  return response;
}

int RunItemAction(int request, const std::function<void()>& readItems) {
  int response = ui::RequestCancelled;
  if (request == ui::DeleteRequest) {
    response = deleteItem();
  } else if (periodMode() && request == ui::InsertRequest) {
    // One completed insert is enough for a completed response: after two saved items and a
    // cancelled third form it stays completed. The loop tests GLOBALRESPONSE after readItems, so
    // readItems must leave that global alone.
    do {
      zunel::DFRP.clear();
      GLOBALREQUEST = ui::InsertRequest;
      KERV_FRMDFRIC();
      if (GLOBALRESPONSE == ui::RequestCompleted) response = ui::RequestCompleted;
      readItems();
    } while (GLOBALRESPONSE == ui::RequestCompleted);
  } else {
    // A new item is numbered over the charge's items, which have no periods.
    zunel::DFRP.clear();
    GLOBALREQUEST = static_cast<std::uint8_t>(request);
    KERV_FRMDFRIC();
    response = GLOBALRESPONSE;
  }
  if (response == ui::RequestCompleted && !periodMode() && request != ui::DeleteRequest)
    UpdateChargeAmounts(zunel::DFR.CNSDFR.view());
  // After the insert loop the global holds the last form's answer, which may differ from the
  // response.
  GLOBALRESPONSE = static_cast<std::uint8_t>(response);
  return response;
}

}  // namespace kerv::deferred
