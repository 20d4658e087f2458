/*
 * Hands a variable's whole definition to the system library on each read; numbers are converted
 * from the text that comes back.
 */
#include "core/system_variables.h"

#include "outside/plimo/system_variables.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {

std::string readText(const SystemVariable& variable, std::uint8_t flag) {
  return plimo::LEERVSV(variable.identifier, flag, variable.description, variable.type,
                        variable.defaultValue);
}

double readNumber(const SystemVariable& variable, std::uint8_t flag) {
  return val(readText(variable, flag));
}

}  // namespace kerv::core
