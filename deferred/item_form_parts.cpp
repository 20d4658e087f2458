#include "deferred/item_form_parts.h"

#include <cmath>

#include "deferred/item_limits.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/number_picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;

std::string amount15(double value) {
  return kerv::clip(kerv::left(kerv::pictures::formatNumber(value, "15.2")));
}

}  // namespace

bool RefuseWithoutCharge(std::string_view caption) {
  if (!zunel::DFR.CNSDFR.blank()) return false;
  ui::message(kNoChargeMessage, caption, ui::Warning);
  GLOBALREQUEST = ui::NoRequest;
  GLOBALRESPONSE = ui::RequestCancelled;
  return true;
}

bool RefusePostedItem() {
  if (zunel::DFRI.MCPCNS.blank()) return false;
  if (GLOBALREQUEST == ui::DeleteRequest) {
    ui::message("Diferido no se Modifican", "Con Comprobante Contable", ui::Icon::Question);
    GLOBALREQUEST = ui::NoRequest;
    GLOBALRESPONSE = ui::RequestCancelled;
    return true;
  }
  if (GLOBALREQUEST == ui::ChangeRequest) GLOBALREQUEST = ui::ViewOnlyRequest;
  return false;
}

std::string AccumulatedText(char mode) {
  if (GLO::PORCENTAJE <= 0) return {};
  if (mode == '1') return "Porcentaje Acumulado : " + amount15(GLO::PORCENTAJE) + "%";
  if (mode == '2') {
    return "Valor Acumulado : " + amount15(GLO::PORCENTAJE) + " de " + amount15(GLO::VALORCUOTA);
  }
  return {};
}

void SetModeValueControls(ui::Window& window, char mode,
                          const std::function<void(std::string_view, bool)>& setRequired) {
  for (const char* c : {"?DFRI:VR_TOTAL", "?GROUP1", "?DFRI:BASE", "?DFRI:TASA", "?PROMPT19"})
    window.control(c).disable();
  setRequired("?DFRI:TASA", false);
  setRequired("?DFRI:VR_TOTAL", false);
  if (mode == '1') {
    for (const char* c : {"?DFRI:TASA", "?PROMPT19", "?GROUP1"}) window.control(c).enable();
    setRequired("?DFRI:TASA", true);
  } else if (mode == '2') {
    window.control("?DFRI:VR_TOTAL").enable();
    setRequired("?DFRI:VR_TOTAL", true);
  }
  window.display();
}

bool RefuseItemOverLimit(ui::Window& window, char mode, bool wholeUnits) {
  if (wholeUnits) zunel::DFRI.VR_TOTAL = std::round(zunel::DFRI.VR_TOTAL);
  const std::string refusal = ItemLimitRefusal({.mode = mode,
                                                .taken = GLO::PORCENTAJE,
                                                .rate = zunel::DFRI.TASA,
                                                .value = zunel::DFRI.VR_TOTAL,
                                                .instalment = GLO::VALORCUOTA,
                                                .chargeTotal = zunel::DFR.VR_TOTAL});
  if (refusal.empty()) return false;
  ui::message(refusal, kItemLimitCaption, ui::Icon::Information);
  window.display();
  return true;
}

void ReturnQueueItem(QDFRI_Queue* queue, const zunel::DFRI_Record& saved) {
  if (!queue) return;
  queue->free();
  queue->buffer() = saved;
  queue->add();
}

}  // namespace kerv::deferred
