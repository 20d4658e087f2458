#include "host/start_exported.h"

#include "outside/zunel/globals.h"

namespace kerv::host {

bool canStartByName(const core::ExportedProcedure& procedure) {
  return static_cast<bool>(procedure.entry);
}

const core::ExportedProcedure* startableExport(std::string_view name, std::string& why) {
  const core::ExportedProcedure* p = core::findExport(name);
  if (!p) {
    why = "no procedure is exported as " + std::string(name);
  } else if (!canStartByName(*p)) {
    why = p->name + " takes parameters and cannot be started by its name";
    p = nullptr;
  }
  return p;
}

std::function<int()> exportedCall(const core::ExportedProcedure& procedure, std::uint8_t request) {
  return [entry = procedure.entry, request] {
    GLOBALREQUEST = request;
    entry();
    return static_cast<int>(GLOBALRESPONSE);
  };
}

}  // namespace kerv::host
