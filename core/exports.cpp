/*
 * Keeps one process-wide table of procedures, filled by registrars while static objects are built
 * and read later by name. Each access takes the table's mutex.
 */
#include "core/exports.h"

#include <map>
#include <mutex>

#include "outside/vekora/procedure_titles.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, ExportedProcedure> byName;  // upper-cased names
};

Registry& registry() {
  // Built at first use, so a registrar in another source file finds it ready whatever order static
  // objects are built in.
  static Registry r;
  return r;
}

// The system library names a procedure by the caption it was exported with.
[[maybe_unused]] const bool titlesGiven = [] {
  vekora::setProcedureTitleSource([](std::string_view key) {
    const ExportedProcedure* procedure = findExport(exportedName(key));
    return procedure ? procedure->caption : std::string();
  });
  return true;
}();

}  // namespace

void registerExport(ExportedProcedure procedure) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const std::string name = upper(procedure.name);
  r.byName.insert_or_assign(name, std::move(procedure));
}

const ExportedProcedure* findExport(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.byName.find(upper(name));
  // The pointer outlives the lock because map nodes do not move when others are added; registering
  // the same name again overwrites the object it points to.
  return it == r.byName.end() ? nullptr : &it->second;
}

std::vector<ExportedProcedure> exports() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<ExportedProcedure> all;
  for (const auto& [name, procedure] : r.byName) all.push_back(procedure);
  return all;
}

std::string exportedName(std::string_view key) { return upper(key); }

}  // namespace kerv::core
