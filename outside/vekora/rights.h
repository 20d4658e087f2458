#pragma once
// User rights on procedures and the control rules of user groups.
//
// A user's rights on a procedure are a row of VKDER (user, application, procedure key).
// A user without a row for the procedure is refused: rights are granted, never assumed. A
// user whose VKUSR row has ADMINISTRADOR set may use every procedure with the add, change
// and delete rights (and not restricted to viewing), whether rows exist for him or not.
#include <cstdint>
#include <string_view>

#include "platform/types/text.h"

namespace vekora {

// The rule of a control: SCCNOEJEC then SCCVER.
using ControlRule = kerv::Text<2>;

// 0 when the user may not use the procedure, 1 when he may. Sets VEK::A_ADI, A_MOD, A_BOR
// and A_VERONLY to the user's rights on it (all 0 when refused). Shows nothing.
std::uint8_t O_VERIFI(std::string_view user, std::string_view application,
                      std::string_view procedureKey);

// Tells the user that he may not use the procedure: what a lookup he asked for shows instead
// of opening, so that a refusal is never silent.
void TellAccessRefused(std::string_view procedureKey);

// "1" when some user group has control rules for the procedure, else "0".
kerv::Text<1> LEERSPR(std::string_view application, std::string_view procedureKey);

// The rule of the control for the group, blank when it has none. Control names compare
// ignoring letter case. The last argument selects nothing and may be left out.
ControlRule LEERSCC(std::string_view application, std::string_view procedureKey,
                    std::string_view control, std::string_view group, std::uint8_t = 0);

// Stores the rule of the control for the group; a blank rule removes it. Returns the
// platform's code (0 done).
int saveControlRule(std::string_view application, std::string_view procedureKey,
                    std::string_view control, std::string_view group, const ControlRule& rule);

}  // namespace vekora
