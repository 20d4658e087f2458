/*
 * Connects a window's help button to the help text stored under its procedure's key.
 */
#include "core/help_button.h"

#include <utility>

#include "core/security.h"
#include "outside/vekora/help.h"
#include "outside/zunel/globals.h"
#include "platform/types/text.h"

namespace kerv::core {

void showHelp(std::string_view procedureKey) {
  const Text<255> name = keyFileName(procedureKey);
  vekora::O_TRAERTF(name.view(), VEK::APLICACION.view(), "Kerv", procedureKey);
}

ui::Control& HelpButton::Declare(std::string name, std::string icon) {
  // Copied before the argument is moved into the window; accepted() compares against this copy.
  name_ = name;
  return procedure_.window().button(std::move(name), "Ayuda", std::move(icon)).secure();
}

ui::Level HelpButton::accepted() {
  // An empty name means Declare has not run, so no control matches.
  if (!name_.empty() && ui::nameKey(procedure_.event().control) == ui::nameKey(name_))
    showHelp(procedure_.key());
  return ui::Level::Benign;
}

}  // namespace kerv::core
