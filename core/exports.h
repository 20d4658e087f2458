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
// The registrar is a static object that runs when the program starts. A program that offers
// the procedures takes every object file of the layers that hold them (kerv_link_procedures in
// CMakeLists.txt), so a procedure is in the program because its file is built, with nothing
// to name it elsewhere; `kerv procedures` lists them.
#include <functional>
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
  // For a procedure whose one parameter is a text (KERV:WINREIMPCIGC("P")): its call.
  std::function<void(const std::string&)> textEntry = {};
  // For a procedure that takes several texts (KERV:WINNDCANULA("NDC", "CBTE")): how many, and
  // its call with them in order.
  std::size_t textCount = 0;
  std::function<void(const std::vector<std::string>&)> textsEntry = {};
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

}  // namespace kerv::core

// Registers an entry that takes one text under the exported name of its key:
//   KERV_EXPORT_TEXT(KERV_WINWORD, "Kerv:WinWord", "Interfaz Word", 6,
//                    [](const std::string& text) { KERV_WINWORD(text); });
#define KERV_EXPORT_TEXT(ENTRY, KEY, CAPTION, SUBSYSTEM, CALL)               \
  namespace {                                                                \
  const ::kerv::core::ExportRegistrar kervExportRegistrar_##ENTRY{           \
      {::kerv::core::exportedName(KEY), {}, KEY, CAPTION, SUBSYSTEM, CALL}}; \
  }

// Registers an entry that takes several texts, handed to CALL as a vector of COUNT texts:
//   KERV_EXPORT_TEXTS(KERV_WINNDCANULA, "Kerv:WinNDCAnula", "Anulación de Notas", 3, 2,
//                     [](const std::vector<std::string>& t) { KERV_WINNDCANULA(t[0], t[1]); })
#define KERV_EXPORT_TEXTS(ENTRY, KEY, CAPTION, SUBSYSTEM, COUNT, CALL)                  \
  namespace {                                                                           \
  const ::kerv::core::ExportRegistrar kervExportRegistrar_##ENTRY{                      \
      {::kerv::core::exportedName(KEY), {}, KEY, CAPTION, SUBSYSTEM, {}, COUNT, CALL}}; \
  }

// Registers an entry under the exported name of its key.
#define KERV_EXPORT(ENTRY, KEY, CAPTION, SUBSYSTEM, CALL)                \
  namespace {                                                            \
  const ::kerv::core::ExportRegistrar kervExportRegistrar_##ENTRY{       \
      {::kerv::core::exportedName(KEY), CALL, KEY, CAPTION, SUBSYSTEM}}; \
  }
