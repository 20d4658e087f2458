#pragma once
// What the item forms of deferred charges share: the refusals at the opening, the head of the
// "General" tab, a new item's start, the text of the rate or value the instalment's other
// items take, the value controls of a valuation mode and the limit checked at completion.
#include <functional>
#include <string>
#include <string_view>

#include "deferred/item_values.h"
#include "deferred/records.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

inline constexpr const char* kNoChargeMessage =
    "No hay un diferido en proceso: los items se registran desde la ventana de Diferidos";

// At the opening, with the item in the DFRI buffer: an item belongs to the charge in the DFR
// buffer, and without one (the form started by itself) the form is refused, so that no item is
// written without its charge; a delete of a posted item is refused too, and a change of one
// becomes view-only. A refusal is true, with its message, the cancelled response and no
// request left.
bool RefuseItemOpening(std::string_view caption);

// The head of an item form's "General" tab, inside `tab` in window order: the item's number
// (secured), the accumulated rate or value `accumulated` and its "%", the concept with its
// lookup button (secured), the manual-entry check and the value (secured).
void DeclareItemHead(kerv::ui::Window& window, const std::string& tab,
                     kerv::ui::VarRef accumulated);

// A new item of the charge in the DFR buffer, in the buffer: numbered `next` (whose failed
// query is told), in `period`, debit.
void StartNewItem(const ItemNumber& next, std::string_view period = {});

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

}  // namespace kerv::deferred
