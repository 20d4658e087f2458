#pragma once
// The installation switches the deferred-charge register reads.
#include "core/system_variables.h"

namespace kerv::deferred {

// 1: the creation function builds its items by factors, without periods.
inline constexpr kerv::core::SystemVariable GenQDFRI{
    "Dfr:GenQDFRI", "Generación de Diferidos por Factores", kerv::core::kNumericVariable, "0"};
// 1: values of charges and items are rounded to whole units.
inline constexpr kerv::core::SystemVariable RoundDFR{"DFR:RoundDFR", "Rodondear valor en Diferido",
                                                     kerv::core::kNumericVariable, "0"};
// 1: charges and their items may belong to an agreement.
inline constexpr kerv::core::SystemVariable MnjConvenio{
    "MCH:MNJ_Convenio", "Manejo de Suministros por Convenio", kerv::core::kNumericVariable, "0"};

inline bool RoundsToWholeUnits() { return kerv::core::readNumber(RoundDFR) == 1; }
inline bool AgreementsInUse() { return kerv::core::readNumber(MnjConvenio) == 1; }

}  // namespace kerv::deferred
