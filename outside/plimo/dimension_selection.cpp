#include "outside/plimo/dimension_selection.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records_plimo.h"
#include "platform/data/table.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

struct Dimension {
  std::string_view name;
  const kerv::CText<21>& value;
};

}  // namespace

std::uint8_t O_VERSELFSV(std::uint8_t, std::uint8_t) {
  const VEK::SelectionRecord& record = VEK::SELFSV;
  kerv::data::Table<zunel::PLSEL_Record> selection;
  const std::string where = "PLSEL.IDUSUARIO = " + FNSQLFMT(GLO::USUARIO.view()) +
                            " AND PLSEL.COMPANIA = " + FNSQLFMT(record.COMPANIA.view());
  std::map<std::string, std::set<std::string>> allowed;  // dimension -> values
  int rc = selection.setFilter(where, selection.PLSELLLAVE);
  while (rc == kerv::data::kNoError && (rc = selection.next()) == kerv::data::kNoError) {
    allowed[kerv::upper(selection.INDICE.clip())].insert(selection.VALOR.clip());
  }
  if (rc != kerv::data::kNoRecords) return 0;

  const Dimension dimensions[] = {
      {"AREA", record.AREA},         {"CCOSTO", record.CCOSTO},     {"GRUPO", record.GRUPO},
      {"SUBGRUPO", record.SUBGRUPO}, {"DPTO", record.DPTO},         {"UBICACION", record.UBICACION},
      {"SECCION", record.SECCION},   {"SUCURSAL", record.SUCURSAL}, {"PROYECTO", record.PROYECTO},
  };
  for (const Dimension& d : dimensions) {
    const auto listed = allowed.find(std::string(d.name));
    if (listed != allowed.end() && !listed->second.contains(d.value.clip())) return 0;
  }
  return 1;
}

}  // namespace plimo
