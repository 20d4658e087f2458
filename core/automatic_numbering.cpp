/*
 * Sets four controls on each call; only the run button follows periodPicked, so a changed pick
 * needs another call.
 */
#include "core/automatic_numbering.h"

namespace kerv::core {

void ShowAutomaticNumbering(ui::Window& window, std::string_view runButton, bool periodPicked) {
  window.control("?GLO:COMPROBANTE").disable();
  window.control("?GLO:NRODOCTO").disable();
  window.control(runButton).enable(periodPicked);
  window.control("?BUTTON7").hide();
}

}  // namespace kerv::core
