/*
 * Implements each library's INIT and KILL as an append to one mutex-guarded log, which entryCalls
 * copies out and clearEntryCalls empties.
 */
#include "outside/siblings/entries.h"

#include <mutex>

namespace kerv::siblings {
namespace {

std::mutex logMutex;
// Built on first use, so an entry called during static initialisation finds a live vector. Callers
// must hold logMutex.
std::vector<EntryCall>& log() {
  static std::vector<EntryCall> calls;
  return calls;
}

void record(std::string entry, kerv::ui::ErrorManager* errors, kerv::ui::IniManager* ini) {
  std::lock_guard lock(logMutex);
  log().push_back({std::move(entry), errors, ini});
}

}  // namespace

std::vector<EntryCall> entryCalls() {
  std::lock_guard lock(logMutex);
  // The copy is made before the lock is released.
  return log();
}

void clearEntryCalls() {
  std::lock_guard lock(logMutex);
  log().clear();
}

}  // namespace kerv::siblings

// The header undefines its one-argument macro of this name, which frees it here. NAME must be a
// string literal: "Zunel" ":INIT" joins into "Zunel:INIT".
#define KERV_SIBLING_ENTRIES(NS, NAME)                                    \
  namespace NS {                                                          \
  void INIT(kerv::ui::ErrorManager* errors, kerv::ui::IniManager* ini) {  \
    kerv::siblings::record(NAME ":INIT", errors, ini);                    \
  }                                                                       \
  void KILL() { kerv::siblings::record(NAME ":KILL", nullptr, nullptr); } \
  }

KERV_SIBLING_ENTRIES(zunel, "Zunel")
KERV_SIBLING_ENTRIES(plimo, "Plimo")
KERV_SIBLING_ENTRIES(oskel, "Oskel")
KERV_SIBLING_ENTRIES(oskim, "Oskim")
KERV_SIBLING_ENTRIES(oskan, "Oskan")
KERV_SIBLING_ENTRIES(oskup, "Oskup")
KERV_SIBLING_ENTRIES(jexal, "Jexal")
KERV_SIBLING_ENTRIES(vekora, "Vekora")
