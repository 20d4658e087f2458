/*
 * Prints core's export table in the order core gives it, with no sorting here.
 */
#include "host/procedure_list.h"

#include "core/exports.h"

namespace kerv::host {

int listProcedures(std::ostream& out) {
  for (const core::ExportedProcedure& p : core::exports()) {
    out << p.name << '\t' << p.subsystem << '\t' << p.caption << '\n';
  }
  return 0;
}

}  // namespace kerv::host
