#include "host/start_exported.h"

#include "outside/zunel/globals.h"

namespace kerv::host {

bool canStartByName(const core::ExportedProcedure& procedure) {
  return static_cast<bool>(procedure.entry);
}

bool takesText(const core::ExportedProcedure& procedure) {
  return static_cast<bool>(procedure.textEntry);
}

const core::ExportedProcedure* startableExport(std::string_view name, std::string& why,
                                               bool withText) {
  const core::ExportedProcedure* p = core::findExport(name);
  if (!p) {
    why = "no procedure is exported as " + std::string(name);
  } else if (withText && !takesText(*p)) {
    why = p->name + " takes no text";
    p = nullptr;
  } else if (!withText && !canStartByName(*p)) {
    why = p->name + (takesText(*p) ? " takes a text: start it with the text after its name"
                                   : " takes parameters and cannot be started by its name");
    p = nullptr;
  }
  return p;
}

std::function<int()> exportedCall(const core::ExportedProcedure& procedure, std::uint8_t request,
                                  const std::optional<std::string>& text) {
  if (text) {
    return [entry = procedure.textEntry, request, text = *text] {
      GLOBALREQUEST = request;
      entry(text);
      return static_cast<int>(GLOBALRESPONSE);
    };
  }
  return [entry = procedure.entry, request] {
    GLOBALREQUEST = request;
    entry();
    return static_cast<int>(GLOBALRESPONSE);
  };
}

}  // namespace kerv::host
