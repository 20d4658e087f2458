/*
 * Loads the order into the shared CIG buffer and its date into GLO::FECHAORDEN before the viewer
 * starts, because the viewer is called without arguments and its day counts are measured from that
 * date.
 */
#include "orders/order_commitments.h"

#include "core/exports.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"

namespace kerv::orders {

void ShowOrderCommitments(bool selected, std::string_view orderKey) {
  if (!selected) {
    ui::message("Marque el Comprobante que Desea Consultar Facturas", "Consultar Facturas",
                ui::Icon::Information, ui::OK);
    return;
  }
  zunel::CIG.clear();
  zunel::CIG.CNSCIG = orderKey;
  zunel::CIG.get(zunel::CIG.CIGLLAVE0);
  GLO::FECHAORDEN = zunel::CIG.FECHA;
  if (const core::ExportedProcedure* viewer = core::findExport("KERV:SLCFCTCIGD");
      viewer != nullptr && viewer->entry) {
    viewer->entry();
  }
}

}  // namespace kerv::orders
