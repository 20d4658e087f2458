#pragma once
// The message of a database that could not be reached: the Spanish lead, then the driver's
// own words.
#include <string>
#include <string_view>

namespace kerv::data {

inline std::string noConnection(std::string_view detail) {
  return "sin conexión con la base de datos: " + std::string(detail);
}

}  // namespace kerv::data
