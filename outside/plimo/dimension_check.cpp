/*
 * Looks a dimension name up in DTR and returns it only when a row was read, which also decides
 * whether the thread's DTR buffer is left filled or cleared.
 */
#include "outside/plimo/dimension_check.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace plimo {

kerv::CText<21> VERDTR(std::string_view name, std::uint8_t) {
  const std::string trimmed = kerv::clip(name);
  kerv::CText<21> result;
  zunel::DTR.clear();
  if (trimmed.empty()) return result;
  if (zunel::DTR.sql("SELECT * FROM DTR WHERE UPPER(DTR.INDICE) = " +
                     FNSQLFMT(kerv::upper(trimmed))) != 0 ||
      zunel::DTR.next() != 0) {
    zunel::DTR.clear();
    return result;
  }
  // The caller's spelling comes back, not the stored one: "area" stays "area" when the row holds
  // "AREA".
  result = trimmed;
  return result;
}

}  // namespace plimo
