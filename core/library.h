#pragma once
// The library's own objects, its start-up and shut-down for the host, and its own globals.
//
// Load and unload: a static object of library.cpp calls ConstructLibraryData() when the
// program (or the host that links the library) starts and DestructLibraryData() when it
// ends; nothing else calls them but tests, which unload and load the library again to start
// each case from a fresh load (a fresh load also clears the once-flags of KERV_INIT and
// KERV_KILL, as a library loaded again starts with its data as built).
//
//   loaded    own error manager, own INI manager ("Kerv.INI") and translator; ErrorManager()
//             and IniManager() give them
//   started   first KERV_INIT: the host's managers adopted where given, the shared tables of
//             the calling thread report to ErrorManager(), the sibling libraries started
//   stopped   first KERV_KILL: the sibling libraries shut down; nothing else changes
//   unloaded  own objects destroyed, references cleared, QCUGH freed
//
// Every procedure names itself on ErrorManager() and keeps its window's place through
// IniManager(); every window manager adds LibraryTranslator().
#include <string_view>

#include "platform/queue/queue.h"
#include "platform/types/text.h"
#include "platform/ui/error_manager.h"
#include "platform/ui/ini_manager.h"
#include "platform/ui/translator.h"

namespace kerv::core {

// The file of the library's own INI manager.
inline constexpr std::string_view kLibraryIniFile = "Kerv.INI";

void ConstructLibraryData();
void DestructLibraryData();
bool libraryLoaded();

// Called by the two above only.
void InitLibraryObjects();
void KillLibraryObjects();

// The library's own objects; null while unloaded.
ui::ErrorManager* OwnErrorManager();
ui::IniManager* OwnIniManager();
ui::Translator* LibraryTranslator();

// The managers in use: the library's own, or the host's once KERV_INIT received them.
// std::logic_error while the library is unloaded.
ui::ErrorManager& ErrorManager();
ui::IniManager& IniManager();

// Set by the first KERV_INIT and the first KERV_KILL of a load.
bool InitDone();
bool KillDone();

// The error manager the calling thread's access object of a shared table reports to, as
// KERV_INIT registered it (table names in any case); null for a table the start-up did not
// register on this thread. The registry is process-wide and keeps each thread's
// registrations apart, because access objects exist once per thread.
ui::ErrorManager* tableErrorManager(std::string_view table);
// How many tables the calling thread registered.
std::size_t registeredTableCount();

// The library's own globals that are no GLO:: variables.

// Current file name of a report's text file, of a page being copied and of the page list.
inline Text<255> ExportFileName;

// Grouping rows handed from the deferral browse to the item forms.
struct QCUGH_Record {
  CText<21> COMPANIA;
  CText<21> AGRUPACION;
  CText<31> REFERENCIA;
  CText<2> SIGNO;
  double FACTOR = 0;
};
inline Queue<QCUGH_Record> QCUGH;

// Posting-line group cleared and passed to the account balance update.
struct PCT_Group {
  CText<31> CUENTA_ORG;
  CText<21> UBICACION;
  CText<21> IDTERCERO;
  CText<21> CCOSTO;
  CText<21> AREA;
  CText<21> DPTO;
  CText<21> GRUPO;
  CText<21> SUBGRUPO;
  CText<21> PRODUCTO;
  CText<21> SECCION;
  CText<21> SUCURSAL;
  double VALOR = 0;
  CText<3> NTZ;
  CText<21> PROYECTO;
};
inline PCT_Group PCT;

}  // namespace kerv::core

// Start-up for the host: acts once per load. Either manager may be absent (null).
void KERV_INIT(kerv::ui::ErrorManager* errors, kerv::ui::IniManager* ini);
// Shut-down for the host: acts once per load, with or without an earlier KERV_INIT.
void KERV_KILL();
