/*
 * Settles which analytic dimensions a voucher line carries, builds the keys by which lines are
 * compared and stored, and nets an amount into a line that is already there. One table of member
 * pointers drives both the blanking and the comparison, so a dimension added to it takes part in
 * both. The netting key is meant for lines that have been through the dimension rule, since
 * leftover dimensions would keep equal lines apart. The account lookup works in the shared TRC and
 * CUI buffers and leaves them changed.
 */
#include "outside/plimo/line_dimensions.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"

namespace plimo {

using zunel::MCH_Record;

const std::array<LineDimension, 11> kLineDimensions{{
    {&MCH_Record::UBICACION, "UBICACION"},
    {&MCH_Record::IDTERCERO, "TERCERO"},
    {&MCH_Record::CCOSTO, "CCOSTO"},
    {&MCH_Record::AREA, "AREA"},
    {&MCH_Record::DPTO, "DEPTO"},
    {&MCH_Record::GRUPO, "GRUPO"},
    {&MCH_Record::SUBGRUPO, "SUBGRUPO"},
    {&MCH_Record::PRODUCTO, "PRODUCTO"},
    {&MCH_Record::SECCION, "SECCION"},
    {&MCH_Record::SUCURSAL, "SUCURSAL"},
    {&MCH_Record::PROYECTO, "PROYECTO"},
}};

bool AccountDimensionNames(std::string_view account, std::string& names) {
  // Emptied before the query, so after a false return the names look like those of an account that
  // requires nothing; passing them on would blank every dimension.
  names.clear();
  if (zunel::TRC.sql("SELECT * FROM TRC WHERE TRC.COMPANIA = " + FNSQLFMT(GLO::CIAUSR.view())) !=
      0) {
    return false;
  }
  std::vector<std::string> indices;
  while (zunel::TRC.next() == 0) indices.push_back(zunel::TRC.INDICE.clip());
  for (const std::string& index : indices) {
    zunel::CUI.COMPANIA = GLO::CIAUSR;
    zunel::CUI.CUENTA = account;
    zunel::CUI.INDICE = index;
    if (zunel::CUI.get(zunel::CUI.CUILLAVE) == 0) names += kerv::upper(index);
  }
  return true;
}

void KeepLineDimensions(std::string_view requiredNames, MCH_Record& line) {
  const std::string names = kerv::upper(kerv::clip(requiredNames));
  for (const LineDimension& d : kLineDimensions) {
    if (names.empty() || names.find(d.name) == std::string::npos) (line.*(d.field)).clear();
  }
}

void TakeItemDimensions(const zunel::DFRI_Record& item, MCH_Record& line) {
  line.UBICACION = item.UBICACION;
  line.CCOSTO = item.CCOSTO;
  line.AREA = item.AREA;
  line.DPTO = item.DPTO;
  line.GRUPO = item.GRUPO;
  line.SUBGRUPO = item.SUBGRUPO;
  line.PRODUCTO = item.PRODUCTO;
  line.SECCION = item.SECCION;
  line.SUCURSAL = item.SUCURSAL;
  line.PROYECTO = item.PROYECTO.clip();
}

std::string LineNettingKey(const MCH_Record& line) {
  // The separator keeps neighbouring fields apart: without it "AB" then "C" would give the same
  // key as "A" then "BC".
  std::string key = line.MCPCNS.clip() + '\x1f' + line.CUENTA.clip();
  for (const LineDimension& d : kLineDimensions) key += '\x1f' + (line.*(d.field)).clip();
  return key;
}

std::string LibraryLineKey(long long n) {
  constexpr std::size_t kLineKeyWidth = 40;
  const kerv::Date day = kerv::today();
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", kerv::year(day), kerv::month(day),
                kerv::day(day));
  std::string key = GLO::CIAUSR.clip() + GLO::IDSEDE.clip() + date +
                    std::to_string(static_cast<long long>(kerv::clockTime()) + n);
  // The cut is made at the front because the part that varies, time plus n, is at the end: a key
  // of 45 characters loses its first 5.
  if (key.size() > kLineKeyWidth) key.erase(0, key.size() - kLineKeyWidth);
  return key;
}

void NetLineValue(MCH_Record& line, double value, std::string_view nature) {
  if (kerv::upper(kerv::clip(nature)) == kerv::upper(line.TIPO.clip())) {
    line.VALOR += value;
    return;
  }
  // A DB line of 100 that takes a CR entry of 130 falls to -30 and ends as 30 CR.
  line.VALOR -= value;
  if (line.VALOR < 0) {
    line.VALOR = std::fabs(line.VALOR);
    line.TIPO = kerv::clip(nature);
  }
}

}  // namespace plimo
