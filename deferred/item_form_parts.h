#pragma once
// What the item forms of deferred charges share: the refusal of a posted item, the text of the
// rate or value the instalment's other items take, the value controls of a valuation mode and
// the hand-back of the saved item through the queue parameter.
#include <functional>
#include <string>
#include <string_view>

#include "deferred/records.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

inline constexpr const char* kNoChargeMessage =
    "No hay un diferido en proceso: los items se registran desde la ventana de Diferidos";

// At the opening: an item belongs to the charge in the DFR buffer; without one (the form
// started by itself) the form is refused (true, with the message, the cancelled response and
// no request left), so that no item is written without its charge.
bool RefuseWithoutCharge(std::string_view caption);

// At the opening, with the item in the DFRI buffer: a delete of a posted item is refused (true,
// with the message, the cancelled response and no request left); a change of one becomes
// view-only.
bool RefusePostedItem();

// "Porcentaje Acumulado : 40.00%" by rates ('1'), "Valor Acumulado : 500.00 de 1,000.00" by
// values ('2'), of GLO::PORCENTAJE (and GLO::VALORCUOTA); blank while nothing is taken.
std::string AccumulatedText(char mode);

// The value, base and rate disabled and not required; then by rates the rate (required) and its
// group, by values the value (required).
void SetModeValueControls(kerv::ui::Window& window, char mode,
                          const std::function<void(std::string_view, bool)>& setRequired);

// At completion, with the item in the DFRI buffer: its value to whole units when `wholeUnits`;
// then true, with the message and the window shown again, when it takes the instalment over
// its limit (ItemLimitRefusal). The typed rate and value stay, so that the user corrects them.
bool RefuseItemOverLimit(kerv::ui::Window& window, char mode, bool wholeUnits);

// The queue, when there is one, left holding the saved item alone.
void ReturnQueueItem(QDFRI_Queue* queue, const zunel::DFRI_Record& saved);

}  // namespace kerv::deferred
