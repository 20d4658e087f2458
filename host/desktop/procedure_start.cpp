#include "host/desktop/procedure_start.h"

#include <algorithm>

#include "outside/zunel/globals.h"

namespace kerv::host::desktop {

bool readsHostClass(int subsystem) { return subsystem == 2 || subsystem == 3 || subsystem == 6; }

std::map<int, std::vector<core::ExportedProcedure>> startableProcedures() {
  std::map<int, std::vector<core::ExportedProcedure>> bySubsystem;
  for (core::ExportedProcedure& p : core::exports()) {
    if (p.entry) bySubsystem[p.subsystem].push_back(std::move(p));
  }
  for (auto& [subsystem, procedures] : bySubsystem) {
    std::stable_sort(procedures.begin(), procedures.end(),
                     [](const auto& a, const auto& b) { return a.caption < b.caption; });
  }
  return bySubsystem;
}

std::shared_ptr<const ui::ProcedureThread> startProcedure(const core::ExportedProcedure& procedure,
                                                          const std::string& hostClass) {
  if (!readsHostClass(procedure.subsystem)) return ui::start(procedure.entry);
  return ui::start([entry = procedure.entry, hostClass] {
    GLO::CLASE_NOM = hostClass;
    entry();
  });
}

}  // namespace kerv::host::desktop
