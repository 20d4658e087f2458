/*
 * Runs the grouping under a hand-over of the entries, keeps its result in a local value, and
 * builds one text from it, the made orders first and the left ones after.
 */
#include "payments/third_party_grouping.h"

#include <string>

#include "core/transaction_frame.h"
#include "orders/order_keys.h"
#include "outside/plimo/global_orders.h"
#include "outside/zunel/selected_orders.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

void tellGrouping(const plimo::ThirdPartyGrouping& grouping) {
  if (grouping.busy) {
    ui::message(core::kProcessBusyText, core::kProcessBusyCaption, ui::Warning, ui::OK);
    return;
  }
  std::string text;
  for (const plimo::GlobalOrderOutcome& made : grouping.made) {
    // The bar goes between parts and not before the first: two outcomes give "A|B".
    text += (text.empty() ? "" : "|") + std::string("Orden Global ") + made.key + " por valor de " +
            clip(left(format(made.value, "@n-17.2"))) + " generada";
  }
  for (const plimo::ThirdPartyGrouping::Left& left : grouping.left) {
    text += (text.empty() ? "" : "|") + std::string("Ordenes del tercero ") + left.beneficiary +
            " no agrupadas: " + left.failure;
  }
  ui::message(text, "Generación de Pagos",
              grouping.left.empty() ? ui::Icon::Information : ui::Warning, ui::OK);
}

}  // namespace

void GroupOrdersByThirdParty(const Queue<GLO::QGCIG_Record>& entries) {
  plimo::ThirdPartyGrouping grouping;
  {
    // The inner block ends the hand-over before the message waits for the user; the result is
    // declared outside it to outlive it.
    zunel::SelectedOrdersHandOver handOver(entries);
    grouping = plimo::CREAR_CIGT(orders::globalOrderKeys());
  }
  tellGrouping(grouping);
}

}  // namespace kerv::payments
