/*
 * Looks for a help text in table VKAYU under up to four pairs of owner and procedure, and shows
 * the first one that is not blank in a window, or else a message.
 */
#include "outside/vekora/help.h"

#include "outside/vekora/procedure_titles.h"
#include "outside/vekora/text_window.h"
#include "outside/zunel/records_vekora.h"
#include "platform/data/table.h"
#include "platform/ui/message.h"

namespace vekora {

std::string helpText(std::string_view name, std::string_view application, std::string_view prefix,
                     std::string_view key) {
  kerv::data::Table<zunel::VKAYU_Record> help;
  // The order is application with name, application with key, prefix with name, prefix with key.
  // So the application's text under the key wins over the library's text under the name.
  for (std::string_view owner : {application, prefix}) {
    for (std::string_view procedure : {name, key}) {
      help.APLICACION = kerv::clip(owner);
      help.PROCESO = kerv::clip(procedure);
      // A record whose text is blank counts as not found, and the search goes on.
      if (help.get(help.VKAYULLAVE) == kerv::data::kNoError && !help.TEXTO.blank())
        return help.TEXTO.clip();
    }
  }
  return {};
}

void O_TRAERTF(std::string_view name, std::string_view application, std::string_view prefix,
               std::string_view key) {
  const std::string procedure = procedureTitle(kerv::clip(key));
  std::string text = helpText(name, application, prefix, key);
  if (text.empty()) {
    kerv::ui::message("No hay ayuda definida para " + procedure, "Ayuda",
                      kerv::ui::Icon::Information);
    return;
  }
  showText("Ayuda " + procedure, std::move(text));
}

}  // namespace vekora
