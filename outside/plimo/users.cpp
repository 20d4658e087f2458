#include "outside/plimo/users.h"

#include "outside/zunel/records_vekora.h"
#include "platform/data/table.h"

namespace plimo {

std::uint8_t OEXISTUSR(std::string_view user) {
  kerv::data::Table<zunel::VKUSR_Record> users;
  users.IDUSUARIO = user;
  if (users.get(users.VKUSRLLAVE) != kerv::data::kNoError) return 0;
  return users.SOLOPROPIOS != 0 ? 1 : 0;
}

}  // namespace plimo
