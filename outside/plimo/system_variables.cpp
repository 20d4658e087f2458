#include "outside/plimo/system_variables.h"

#include "outside/zunel/records_system.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"

namespace plimo {

std::string LEERVSV(std::string_view identifier, std::uint8_t /*flag*/,
                    std::string_view description, std::string_view type,
                    std::string_view defaultValue) {
  // An access object of its own, so the caller's VSV buffer and walk stay as they were.
  kerv::data::Table<zunel::VSV_Record> vsv;
  vsv.IDVARIABLE = identifier;
  if (vsv.get(vsv.VSVLLAVE) == kerv::data::kNoError) return vsv.DATO.clip();

  vsv.clear();
  vsv.IDVARIABLE = identifier;
  vsv.DESCRIPCION = description;
  vsv.TP_VARIABLE = type;
  vsv.DATO = defaultValue;
  vsv.DATO_DF = defaultValue;
  // A duplicate means another thread stored it first: the read still stands, and the caller's
  // unit goes on.
  const kerv::data::FailuresTolerated storedFirst;
  vsv.add();
  return kerv::clip(defaultValue);
}

}  // namespace plimo
