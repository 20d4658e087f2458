/*
 * Gives the posting procedures constants that name system variables, so that a key is spelled in
 * one place. All are numeric and carry the text "0", and as inline constexpr objects they are
 * shared by the sources that include them. An identifier writes an underscore where its key has a
 * colon.
 */
#pragma once
// The system variables the posting procedures read (core/system_variables.h).
#include "core/system_variables.h"

namespace kerv::posting {

namespace vars {
inline constexpr core::SystemVariable MCH_Cbte_Bco{
    "MCH:Cbte_Bco", "Contabilizar Egresos por Comporbante de Cuenta Bancaria",
    core::kNumericVariable, "0"};
inline constexpr core::SystemVariable CIG_Act_CIG{"CIG:Act_CIG", "Actualizar Ordenes",
                                                  core::kNumericVariable, "0"};
inline constexpr core::SystemVariable Mch_Detalle{
    "Mch:Detalle", "Detalle de Contabilización por el Tercero", core::kNumericVariable, "0"};
inline constexpr core::SystemVariable Fct_Tp_Filtro{
    "Fct:Tp_Filtro", "Filtrar Contabilización por Periodo", core::kNumericVariable, "0"};
// Unlike the other keys here, this one has no prefix and colon, so it equals its identifier.
inline constexpr core::SystemVariable OverCuma{"OverCuma", "Debug Contabilizacion",
                                               core::kNumericVariable, "0"};
inline constexpr core::SystemVariable Fct_Cont_Tipo{
    "Fct:Cont_Tipo", "Contabilizar con Cbte del Tipo de Compromiso", core::kNumericVariable, "0"};
inline constexpr core::SystemVariable Fct_Pol_Contable{
    "Fct:Pol_Contable", "Contabilizar Facturas con Politica", core::kNumericVariable, "0"};
}  // namespace vars

}  // namespace kerv::posting
