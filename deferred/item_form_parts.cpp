/*
 * Carries the steps item forms share, working on the global DFR and DFRI buffers and on
 * GLOBALREQUEST and GLOBALRESPONSE. RefuseItemOpening decides whether the form may open and can
 * change the request, StartNewItem fills a blank item, and DeclareItemHead binds controls to the
 * buffer. SetModeValueControls, AccumulatedText and RefuseItemOverLimit follow the valuation mode,
 * '1' for rates and '2' for values. GLO::PORCENTAJE holds a percentage or an amount of money
 * depending on that mode.
 */
#include "deferred/item_form_parts.h"

#include <cmath>
#include <cstdint>
#include <utility>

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
  // left moves the number to the start of its text and clip drops the blanks behind it, so that it
  // can stand inside a sentence.
  return kerv::clip(kerv::left(kerv::pictures::formatNumber(value, "15.2")));
}

}  // namespace

bool RefuseItemOpening(std::string_view caption) {
  // Tested first: without a charge it no longer matters whether the item is posted, which a
  // nonblank MCPCNS tells.
  if (zunel::DFR.CNSDFR.blank()) {
    ui::message(kNoChargeMessage, caption, ui::Warning);
  } else if (!zunel::DFRI.MCPCNS.blank() && GLOBALREQUEST == ui::DeleteRequest) {
    ui::message("Diferido no se Modifican", "Con Comprobante Contable", ui::Icon::Question);
  } else {
    // A false answer may still have made the request view-only, so the caller must read
    // GLOBALREQUEST after this call, not before.
    if (!zunel::DFRI.MCPCNS.blank() && GLOBALREQUEST == ui::ChangeRequest)
      GLOBALREQUEST = ui::ViewOnlyRequest;
    return false;
  }
  GLOBALREQUEST = ui::NoRequest;
  GLOBALRESPONSE = ui::RequestCancelled;
  return true;
}

void DeclareItemHead(ui::Window& window, const std::string& tab, ui::VarRef accumulated) {
  window.entry("?DFRI:N_CUOTA", zunel::DFRI.N_CUOTA, "@n-7").prompt("Cuota :").inside(tab).secure();
  window.string("?LOC:DESC_PROCENTAJE", std::move(accumulated), "@s50").inside(tab);
  window.prompt("?PROMPT19", "%").inside(tab);
  window.entry("?DFRI:CPTODFR", zunel::DFRI.CPTODFR, "@s16")
      .prompt("Concepto :")
      .inside(tab)
      .secure();
  window.button("?CallLookup", "...").inside(tab).secure();
  window.check("?DFRI:IDMANUAL", "Digitado Manualmente ?", zunel::DFRI.IDMANUAL)
      .values("1", "0")
      .inside(tab);
  window.entry("?DFRI:VR_TOTAL", zunel::DFRI.VR_TOTAL, "@n17.2")
      .prompt("Valor :")
      .inside(tab)
      .secure();
}

void StartNewItem(const ItemNumber& next, std::string_view period) {
  // A failed query is reported but does not stop the start: the item still takes next.number.
  if (next.code != 0) ui::message(next.error);
  zunel::DFRI.clear();
  zunel::DFRI.CNSDFR = zunel::DFR.CNSDFR;
  zunel::DFRI.CNSDFRP = period;
  zunel::DFRI.N_CUOTA = static_cast<std::int16_t>(next.number);
  zunel::DFRI.DB_CR = "DB";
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
  // Everything is switched off first, so that a change of mode leaves nothing enabled or required
  // from the former one; a mode other than '1' or '2' stays that way.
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
  // Rounded before the check so that the limit is held against the value kept: by values, with 500
  // taken of 1000, 500.4 becomes 500 and fits, while 500.5 becomes 501 and is refused.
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

}  // namespace kerv::deferred
