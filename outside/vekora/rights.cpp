/*
 * Decides whether a user may use a procedure, and keeps the control rules of user groups. O_VERIFI
 * tries the administrator flag first and the user's own row second, and leaves the rights in
 * global VEK:: flags that each call overwrites. LEERSCC and saveControlRule build the same
 * four-part key, so a rule is found again under the names it was saved with.
 */
#include "outside/vekora/rights.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/records_vekora.h"
#include "platform/data/sql_literal.h"
#include "platform/data/table.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace vekora {
namespace {

using kerv::data::kNoError;

void setRights(std::uint8_t add, std::uint8_t change, std::uint8_t remove, std::uint8_t view) {
  VEK::A_ADI = add;
  VEK::A_MOD = change;
  VEK::A_BOR = remove;
  VEK::A_VERONLY = view;
}

std::uint8_t flag(std::uint8_t b) { return b != 0 ? 1 : 0; }

// A user whose row cannot be read counts as no administrator.
bool isAdministrator(std::string_view user) {
  kerv::data::Table<zunel::VKUSR_Record> users;
  users.IDUSUARIO = user;
  return users.get(users.VKUSRLLAVE) == kNoError && users.ADMINISTRADOR != 0;
}

}  // namespace

std::uint8_t O_VERIFI(std::string_view user, std::string_view application,
                      std::string_view procedureKey) {
  // Cleared first, so that a refusal leaves no rights from an earlier call.
  setRights(0, 0, 0, 0);
  if (isAdministrator(user)) {
    setRights(1, 1, 1, 0);
    return 1;
  }
  kerv::data::Table<zunel::VKDER_Record> rights;
  rights.IDUSUARIO = user;
  rights.APLICACION = kerv::clip(application);
  rights.PROCESO = kerv::clip(procedureKey);
  // Every failed read refuses, as does a row with PERMITIDO at 0.
  if (rights.get(rights.VKDERLLAVE) != kNoError || rights.PERMITIDO == 0) return 0;
  setRights(flag(rights.A_ADI), flag(rights.A_MOD), flag(rights.A_BOR), flag(rights.A_VERONLY));
  return 1;
}

void TellAccessRefused(std::string_view procedureKey) {
  kerv::ui::message("No tiene permiso para usar|" + std::string(procedureKey), "Seguridad",
                    kerv::ui::Warning, kerv::ui::OK, kerv::ui::OK);
}

kerv::Text<1> LEERSPR(std::string_view application, std::string_view procedureKey) {
  kerv::data::Table<zunel::VKSCC_Record> rules;
  const std::string filter = "APLICACION = " + kerv::data::quote(application) +
                             " AND PROCESO = " + kerv::data::quote(procedureKey);
  // One matching row is enough; a filter or read that fails also answers "0".
  if (rules.setFilter(filter, rules.VKSCCPROCESO) == kNoError && rules.next() == kNoError)
    return "1";
  return "0";
}

ControlRule LEERSCC(std::string_view application, std::string_view procedureKey,
                    std::string_view control, std::string_view group, std::uint8_t) {
  kerv::data::Table<zunel::VKSCC_Record> rules;
  rules.GRUPO = kerv::clip(group);
  rules.APLICACION = kerv::clip(application);
  rules.PROCESO = kerv::clip(procedureKey);
  // Stored and looked up in capitals, so "?Loc:N_Orden" and "?LOC:N_ORDEN" reach the same row.
  rules.CONTROL = kerv::upper(kerv::clip(control));
  if (rules.get(rules.VKSCCLLAVE) != kNoError) return {};
  ControlRule rule;
  rule[0] = rules.SCCNOEJEC[0];
  rule[1] = rules.SCCVER[0];
  return rule;
}

int saveControlRule(std::string_view application, std::string_view procedureKey,
                    std::string_view control, std::string_view group, const ControlRule& rule) {
  kerv::data::Table<zunel::VKSCC_Record> rules;
  rules.GRUPO = kerv::clip(group);
  rules.APLICACION = kerv::clip(application);
  rules.PROCESO = kerv::clip(procedureKey);
  rules.CONTROL = kerv::upper(kerv::clip(control));
  // The read decides between changing and adding, and leaves the row found as the one that del or
  // put acts on.
  const bool exists = rules.get(rules.VKSCCLLAVE) == kNoError;
  // Removing a rule that does not exist counts as done.
  if (rule.blank()) return exists ? rules.del() : kNoError;
  rules.SCCNOEJEC = std::string(1, rule[0]);
  rules.SCCVER = std::string(1, rule[1]);
  return exists ? rules.put() : rules.add();
}

}  // namespace vekora
