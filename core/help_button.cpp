#include "core/help_button.h"

#include "core/security.h"
#include "outside/vekora/help.h"
#include "outside/zunel/globals.h"
#include "platform/types/text.h"

namespace kerv::core {

void showHelp(std::string_view procedureKey) {
  const Text<255> name = keyFileName(procedureKey);
  vekora::O_TRAERTF(name.view(), VEK::APLICACION.view(), "Kerv", procedureKey);
}

}  // namespace kerv::core
