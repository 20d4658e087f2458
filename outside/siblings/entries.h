#pragma once
// The start-up and shut-down entries of the suite's libraries that this library starts, in
// the order the host's start-up calls them: Zunel, Plimo, Oskel, Oskim, Oskan, Oskup, Jexal,
// Vekora. Each takes the managers exactly as the caller passes them (either may be null).
//
// They keep no state of their own beyond a process-wide log of the calls, which lets the
// caller's tests see the order and the arguments.
#include <string>
#include <vector>

namespace kerv::ui {
class ErrorManager;
class IniManager;
}  // namespace kerv::ui

namespace kerv::siblings {

struct EntryCall {
  std::string entry;  // "Zunel:INIT", "Vekora:KILL", ...
  kerv::ui::ErrorManager* errors = nullptr;
  kerv::ui::IniManager* ini = nullptr;
  friend bool operator==(const EntryCall&, const EntryCall&) = default;
};

// The calls since the process started (or since the log was last cleared), in call order.
std::vector<EntryCall> entryCalls();
void clearEntryCalls();

}  // namespace kerv::siblings

#define KERV_SIBLING_ENTRIES(NS)                                        \
  namespace NS {                                                        \
  void INIT(kerv::ui::ErrorManager* errors, kerv::ui::IniManager* ini); \
  void KILL();                                                          \
  }

KERV_SIBLING_ENTRIES(zunel)
KERV_SIBLING_ENTRIES(plimo)
KERV_SIBLING_ENTRIES(oskel)
KERV_SIBLING_ENTRIES(oskim)
KERV_SIBLING_ENTRIES(oskan)
KERV_SIBLING_ENTRIES(oskup)
KERV_SIBLING_ENTRIES(jexal)
KERV_SIBLING_ENTRIES(vekora)

#undef KERV_SIBLING_ENTRIES
