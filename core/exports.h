#pragma once
// The procedures the library exports, by their exported name, so that a host (its menus, a
// scenario file, a test) can start them by name.
//
// Each procedure registers itself in its own .cpp, next to its entry:
//
//   void KERV_WINCONTCIG() { ... }
//   KERV_EXPORT(KERV_WINCONTCIG, "Kerv:WinContCIG", "Contabilizacion de Ordenes", 2,
//               [] { KERV_WINCONTCIG(); });
//
// The registrar is a static object, and a static library only brings an object file into a
// program when the program uses one of its symbols. So every subsystem library offers one
// function that names all its entries, and the host calls each subsystem's function once:
//
//   void kerv::posting::linkAll() { core::keepLinked(&KERV_WINCONTCIG, &KERV_SLCCIGCONT, ...); }
//
// Naming an entry there pulls its object file in, and with it the registrar, which runs
// when the program starts.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kerv::core {

struct ExportedProcedure {
  std::string name;             // "KERV:WINCONTCIG"
  std::function<void()> entry;  // empty for procedures that take parameters
  std::string key;              // "Kerv:WinContCIG"
  std::string caption;          // the window's caption, for menus
  int subsystem = 0;            // 1 to 7
};

// Adds the procedure under its name; a second registration of a name replaces the first.
void registerExport(ExportedProcedure procedure);
// The procedure exported under the name (letter case ignored), or null.
const ExportedProcedure* findExport(std::string_view name);
// Every exported procedure, ordered by name.
std::vector<ExportedProcedure> exports();

// The exported name of a procedure key: "KERV:" and the name in upper case.
std::string exportedName(std::string_view key);

struct ExportRegistrar {
  explicit ExportRegistrar(ExportedProcedure procedure) { registerExport(std::move(procedure)); }
};

// Makes the program keep the entries' object files (see above).
void keepSymbols(std::initializer_list<const void*> symbols);
template <class... F>
void keepLinked(F*... entries) {
  keepSymbols({reinterpret_cast<const void*>(entries)...});
}

}  // namespace kerv::core

// Registers an entry under the exported name of its key.
#define KERV_EXPORT(ENTRY, KEY, CAPTION, SUBSYSTEM, CALL)                \
  namespace {                                                            \
  const ::kerv::core::ExportRegistrar kervExportRegistrar_##ENTRY{       \
      {::kerv::core::exportedName(KEY), CALL, KEY, CAPTION, SUBSYSTEM}}; \
  }
