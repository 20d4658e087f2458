#include "orders/order_commitments.h"

#include "core/exports.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::orders {

void ShowOrderCommitments(std::string_view orderKey) {
  if (clip(orderKey).empty()) {
    ui::message("Marque el Comprobante que Desea Consultar Facturas", "Consultar Facturas",
                ui::Icon::Information, ui::OK);
    return;
  }
  zunel::CIG.clear();
  zunel::CIG.CNSCIG = clip(orderKey);
  zunel::CIG.get(zunel::CIG.CIGLLAVE0);  // a global order's key finds none: its date stays 0
  GLO::FECHAORDEN = zunel::CIG.FECHA;
  if (const core::ExportedProcedure* viewer = core::findExport("KERV:SLCFCTCIGD");
      viewer != nullptr && viewer->entry) {
    viewer->entry();
  }
}

}  // namespace kerv::orders
