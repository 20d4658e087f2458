#pragma once
// How the host starts an exported procedure by its exported name (its menus, `kerv play`):
// always through the procedure's own entry, so the procedure checks the signed-in user's
// rights as it opens, whoever asked for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exports.h"

namespace kerv::host {

// True for a procedure the host can start by its name or from a menu: one without parameters,
// that is with an entry of its own.
bool canStartByName(const core::ExportedProcedure& procedure);
// How many texts the procedure takes: 0 for one started by its name alone, 1 for one whose
// one parameter is a text, more for one that takes several; nullopt for one that takes other
// parameters.
std::optional<std::size_t> textsTaken(const core::ExportedProcedure& procedure);

// The exported procedure that can be started by name with that many texts, or null with `why`
// telling why not (no such procedure, or one that takes other parameters).
const core::ExportedProcedure* startableExport(std::string_view name, std::string& why,
                                               std::size_t texts = 0);

// The call that runs the procedure with the request (and its texts, for one that takes texts)
// on the calling thread and returns its response (GLOBALRESPONSE as it left it). Run it on a
// procedure thread of its own.
std::function<int()> exportedCall(const core::ExportedProcedure& procedure, std::uint8_t request,
                                  const std::vector<std::string>& texts = {});

}  // namespace kerv::host
