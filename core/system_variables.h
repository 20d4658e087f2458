#pragma once
// System variables (table VSV): installation switches and defaults. Every read passes the
// variable's description, type and default along with its identifier, so that a variable
// without a row is stored with them for an administrator to find.
//
//   if (core::readNumber(core::vars::OverCuma) == 1) ...
#include <cstdint>
#include <string>
#include <string_view>

namespace kerv::core {

inline constexpr std::string_view kNumericVariable = "Numerica";
inline constexpr std::string_view kTextVariable = "Alfanumerica";

struct SystemVariable {
  std::string_view identifier;
  std::string_view description;
  std::string_view type;  // kNumericVariable or kTextVariable
  std::string_view defaultValue;
};

// The variable's value as text, without trailing blanks.
std::string readText(const SystemVariable& variable, std::uint8_t flag = 0);
// The value of a "Numerica" variable as a number; a blank value reads as 0.
double readNumber(const SystemVariable& variable, std::uint8_t flag = 0);

// The variables the posting procedures read.
namespace vars {
inline constexpr SystemVariable MCH_Cbte_Bco{
    "MCH:Cbte_Bco", "Contabilizar Egresos por Comporbante de Cuenta Bancaria", kNumericVariable,
    "0"};
inline constexpr SystemVariable CIG_Act_CIG{"CIG:Act_CIG", "Actualizar Ordenes", kNumericVariable,
                                            "0"};
inline constexpr SystemVariable Mch_Detalle{
    "Mch:Detalle", "Detalle de Contabilización por el Tercero", kNumericVariable, "0"};
inline constexpr SystemVariable Fct_Tp_Filtro{
    "Fct:Tp_Filtro", "Filtrar Contabilización por Periodo", kNumericVariable, "0"};
inline constexpr SystemVariable OverCuma{"OverCuma", "Debug Contabilizacion", kNumericVariable,
                                         "0"};
inline constexpr SystemVariable Fct_Cont_Tipo{
    "Fct:Cont_Tipo", "Contabilizar con Cbte del Tipo de Compromiso", kNumericVariable, "0"};
inline constexpr SystemVariable Fct_Pol_Contable{
    "Fct:Pol_Contable", "Contabilizar Facturas con Politica", kNumericVariable, "0"};
}  // namespace vars

}  // namespace kerv::core
