/*
 * Words the messages a form shows when it stays open.
 */
#include "core/form_procedure.h"

namespace kerv::core {

std::string RequiredEntryMessage(std::string_view prompt) {
  std::string label(clipView(prompt));
  // "Factura :" loses its colon here, then clip drops the blank before it.
  if (label.ends_with(":")) label.pop_back();
  return "Falta un dato obligatorio: " + clip(label);
}

std::string FailedWriteMessage(std::string_view driverMessage) {
  return "No se pudo guardar el registro|" + std::string(driverMessage);
}

}  // namespace kerv::core
