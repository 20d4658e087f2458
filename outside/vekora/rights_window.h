#pragma once
// The rights-definition window, and the queues a procedure hands to it.
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace vekora {

// A control of the window that rules may address, as the window declares it ("?LOC:N_ORDEN").
struct VEKQUEUECTL_Record {
  kerv::Text<41> NOMBRECONTROL;
};
// A field of a table; the window takes no rules for fields, so this queue is passed empty.
struct VEKQUEUECMP_Record {
  kerv::Text<41> NOMBRECAMPO;
  kerv::Text<41> ARCHIVO;
};
using ControlQueue = kerv::Queue<VEKQUEUECTL_Record>;
using FieldQueue = kerv::Queue<VEKQUEUECMP_Record>;

// Lists the controls of the procedure named in VEK::PROCESO with their rule for a user group
// (the signed-in user's, VEK::GRUPO, at first) and lets the user give a control a rule:
// "Deshabilitar" ("1D"), "Ocultar" ("1 "), "Deshabilitar al cambiar" ("2X") or "Ninguna"
// (the rule removed). Each rule is stored as it is given.
// It opens only for a user with the right on "Vek045" (VEK::USUARIO in VEK::APLICACION);
// anyone else is told so and nothing opens.
void Vek045(const ControlQueue& controls, const FieldQueue& fields);

}  // namespace vekora
