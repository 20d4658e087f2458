#include "core/automatic_numbering.h"

namespace kerv::core {

void ShowAutomaticNumbering(ui::Window& window, CText<21>& number, bool periodChosen,
                            std::string_view runButton) {
  window.control("?GLO:COMPROBANTE").disable();
  window.control("?GLO:NRODOCTO").disable();
  window.control(runButton).enable(periodChosen);
  window.control("?BUTTON7").hide();
  number = "Automatico";
  window.display();
}

}  // namespace kerv::core
