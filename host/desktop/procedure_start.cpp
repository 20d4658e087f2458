/*
 * Lists the procedures a menu can offer and runs the chosen one on its own thread. The exported
 * call is wrapped first for error messages and then, where the subsystem needs it, for the host's
 * class, so the class is set before the procedure begins.
 */
#include "host/desktop/procedure_start.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "host/start_exported.h"
#include "outside/zunel/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::host::desktop {

// In the menu titles these are Contabilización, Órdenes and Pagos y Bancos.
bool readsHostClass(int subsystem) { return subsystem == 2 || subsystem == 3 || subsystem == 6; }

std::map<int, std::vector<core::ExportedProcedure>> startableProcedures() {
  std::map<int, std::vector<core::ExportedProcedure>> bySubsystem;
  for (core::ExportedProcedure& p : core::exports()) {
    if (canStartByName(p)) bySubsystem[p.subsystem].push_back(std::move(p));
  }
  for (auto& [subsystem, procedures] : bySubsystem) {
    // Equal captions keep their exported order. Bytes are compared, so in UTF-8 a caption starting
    // with "Ó" comes after "Z".
    std::stable_sort(procedures.begin(), procedures.end(),
                     [](const auto& a, const auto& b) { return a.caption < b.caption; });
  }
  return bySubsystem;
}

std::function<int()> toldWhenItFails(std::string caption, std::function<int()> call) {
  return [caption = std::move(caption), call = std::move(call)] {
    try {
      return call();
    } catch (const ui::Halt&) {
      throw;  // the user ended the application: the host closes
    } catch (const std::exception& e) {
      ui::message("El procedimiento \"" + caption + "\" termino por un error:|" + e.what(), "Kerv",
                  ui::Stop, ui::OK, ui::OK);
      throw;
    }
  };
}

std::shared_ptr<const ui::ProcedureThread> startProcedure(const core::ExportedProcedure& procedure,
                                                          const std::string& hostClass) {
  // A menu asks for no request: the new thread's GLOBALREQUEST stays as it starts.
  std::function<int()> call =
      toldWhenItFails(procedure.caption, exportedCall(procedure, ui::NoRequest));
  if (!readsHostClass(procedure.subsystem)) return ui::start(std::move(call));
  // The class is copied into the lambda because the thread may outlive the caller's string.
  return ui::start([call = std::move(call), hostClass] {
    GLO::CLASE_NOM = hostClass;
    return call();
  });
}

}  // namespace kerv::host::desktop
