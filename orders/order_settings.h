#pragma once
// The system variables the order windows read.
#include "core/system_variables.h"

namespace kerv::orders {

// 1: the values of orders, global orders and their bank movements in whole units.
inline constexpr core::SystemVariable RoundCIG{
    "CIG:RoundCIG", "Redondear valor en Ordenes de Ingreso/Egreso", core::kNumericVariable, "0"};
// 1: a reversal of orders keeps the retention items their imputations reach.
inline constexpr core::SystemVariable NoBorrarRET{"FCTI:NoBorrarRET",
                                                  "No Borrar Retenciones en Reversion de Ordenes",
                                                  core::kNumericVariable, "0"};

}  // namespace kerv::orders
