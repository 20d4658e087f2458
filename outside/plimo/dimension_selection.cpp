#include "outside/plimo/dimension_selection.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records_plimo.h"
#include "platform/data/run_reads.h"
#include "platform/data/table.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

struct Dimension {
  std::string_view name;
  const kerv::CText<21>& value;
};

using Allowed = std::map<std::string, std::set<std::string>>;  // dimension -> values

// The values each dimension of the user's selection lets pass, or null when the read failed.
const Allowed* userSelection(std::string_view company, Allowed& read) {
  const std::string where = "PLSEL.IDUSUARIO = " + FNSQLFMT(GLO::USUARIO.view()) +
                            " AND PLSEL.COMPANIA = " + FNSQLFMT(company);
  // Read once while the run keeps the reads of PLSEL: the same read would give them again.
  thread_local kerv::data::RunMemo<Allowed> selections({"PLSEL"});
  auto* kept = selections.current();
  if (kept) {
    if (const auto found = kept->find(where); found != kept->end()) {
      // As the walk of the selection leaves it.
      kerv::data::setError(kerv::data::kNoRecords);
      return &found->second;
    }
  }
  kerv::data::Table<zunel::PLSEL_Record> selection;
  int rc = selection.setFilter(where, selection.PLSELLLAVE);
  while (rc == kerv::data::kNoError && (rc = selection.next()) == kerv::data::kNoError) {
    read[kerv::upper(selection.INDICE.clip())].insert(selection.VALOR.clip());
  }
  if (rc != kerv::data::kNoRecords) return nullptr;
  return kept ? &kept->emplace(where, std::move(read)).first->second : &read;
}

}  // namespace

std::uint8_t O_VERSELFSV(std::uint8_t, std::uint8_t) {
  const VEK::SelectionRecord& record = VEK::SELFSV;
  Allowed read;
  const Allowed* selected = userSelection(record.COMPANIA.view(), read);
  if (selected == nullptr) return 0;
  const Allowed& allowed = *selected;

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
