#pragma once
// Starting an exported procedure from the host's menus: each on a thread of its own, with the
// host's class in GLO::CLASE_NOM for the subsystems whose windows read it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/exports.h"
#include "platform/ui/thread.h"

namespace kerv::host::desktop {

// The subsystems whose procedures take the document class from the host (posting, order
// lifecycle, payments).
bool readsHostClass(int subsystem);

// The procedures a menu can start (canStartByName), by subsystem, each subsystem's
// in caption order.
std::map<int, std::vector<core::ExportedProcedure>> startableProcedures();

// The call, telling the user in a message when the procedure ends with an error (the error
// still ends its thread, which keeps it as its failure).
std::function<int()> toldWhenItFails(std::string caption, std::function<int()> call);

// Starts the procedure on a new thread through its exported call (exportedCall, no request). For
// the subsystems that read it, GLO::CLASE_NOM takes the host's class ("P", "C" or blank) on that
// thread right before the procedure runs.
std::shared_ptr<const ui::ProcedureThread> startProcedure(const core::ExportedProcedure& procedure,
                                                          const std::string& hostClass);

}  // namespace kerv::host::desktop
