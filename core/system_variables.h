#pragma once
// System variables (table VSV): installation switches and defaults. Every read passes the
// variable's description, type and default along with its identifier, so that a variable
// without a row is stored with them for an administrator to find.
//
//   inline constexpr core::SystemVariable OverCuma{"OverCuma", "Debug Contabilizacion",
//                                                  core::kNumericVariable, "0"};
//   if (core::readNumber(OverCuma) == 1) ...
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

}  // namespace kerv::core
