#pragma once
// `kerv procedures`: the procedures the program exports, one a line, ordered by name: the
// exported name, the subsystem and the caption, separated by tabs.
//
//   KERV:WINCONTCIG	2	Contabilizacion de Ordenes
#include <ostream>

namespace kerv::host {

int listProcedures(std::ostream& out);

}  // namespace kerv::host
