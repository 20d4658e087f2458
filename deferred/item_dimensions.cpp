/*
 * Maps the dimension rows of an item form to fields of the DFRI record and reads what the database
 * holds about them. kRows and kFields are parallel tables indexed by row number, so a moved row
 * must move in both, and kProjectRow must keep pointing at the null slot. The readers work through
 * shared zunel buffers and the company in GLO::CIAUSR where rows are kept per company. A read
 * replaces what its buffer held, so a caller that still needs the earlier row must copy it first.
 */
#include "deferred/item_dimensions.h"

#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

using kerv::clip;
using plimo::FNSQLFMT;

// Characters kept of a description; the CText that cuts it is declared one larger, just as texts
// of 20 are CText<21>.
constexpr std::size_t kDescriptionWidth = 35;

// clang-format off
constexpr std::array<DimensionRowControls, kDimensionRows> kRows{{
    {"Ccosto",    "?DFRI:CCOSTO",    "?BUTTON13", "CENTRO DE COSTO",       20},
    {"Proyecto",  "?DFRI:PROYECTO",  "?BUTTON7",  "PROYECTO DEL DIFERIDO", 20},
    {"Ubicacion", "?DFRI:UBICACION", "?BUTTON4",  "UBICACION GEOGRAFICA",  16},
    {"Area",      "?DFRI:AREA",      "?BUTTON15", "AREA",                  20},
    {"Depto",     "?DFRI:DPTO",      "?BUTTON8",  "DEPARTAMENTO",          20},
    {"Sucursal",  "?DFRI:SUCURSAL",  "?BUTTON12", "SUCURSAL",              4},
    {"Seccion",   "?DFRI:SECCION",   "?BUTTON11", "SECCION",               4},
    {"Producto",  "?DFRI:PRODUCTO",  "?BUTTON20", "PRODUCTO",              16},
    {"Grupo",     "?DFRI:GRUPO",     "?BUTTON21", "GRUPO",                 12},
    {"SubGrupo",  "?DFRI:SUBGRUPO",  "?BUTTON22", "SUBGRUPO",              12},
}};
// clang-format on

kerv::CText<21> zunel::DFRI_Record::*const kFields[kDimensionRows] = {
    &zunel::DFRI_Record::CCOSTO,    nullptr,  // the project is a padded text
    &zunel::DFRI_Record::UBICACION, &zunel::DFRI_Record::AREA,
    &zunel::DFRI_Record::DPTO,      &zunel::DFRI_Record::SUCURSAL,
    &zunel::DFRI_Record::SECCION,   &zunel::DFRI_Record::PRODUCTO,
    &zunel::DFRI_Record::GRUPO,     &zunel::DFRI_Record::SUBGRUPO,
};

}  // namespace

// There is no range check: a row from DimensionRowOf must be tested for -1 first, and the null of
// the project row must not be applied to a record.
kerv::CText<21> zunel::DFRI_Record::*DimensionField(int row) { return kFields[row]; }

const std::array<DimensionRowControls, kDimensionRows>& DimensionRows() { return kRows; }

int DimensionRowOf(std::string_view name) {
  const std::string wanted = kerv::upper(clip(name));
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kerv::upper(kRows[i].name) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string DimensionValue(const zunel::DFRI_Record& item, int row) {
  // The project has to branch off before DimensionField, whose null for this row would be
  // undefined to apply to the item.
  if (row == kProjectRow) return item.PROYECTO.clip();
  return (item.*DimensionField(row)).clip();
}

void SetDimensionValue(zunel::DFRI_Record& item, int row, std::string_view value) {
  if (row == kProjectRow) {
    item.PROYECTO = clip(value);
  } else {
    item.*DimensionField(row) = clip(value);
  }
}

bool ReadDimensionValue(std::string_view name, std::string_view code, bool perCompany) {
  if (perCompany) {
    // Clearing first keeps the earlier row's fields out of the read; the company, dimension and
    // code set next identify the value, while the DTS branch needs no company.
    zunel::DTX.clear();
    zunel::DTX.COMPANIA = GLO::CIAUSR;
    zunel::DTX.INDICE = clip(name);
    zunel::DTX.CODIGO = clip(code);
    if (zunel::DTX.get(zunel::DTX.DTXLLAVE) == 0) return true;
    // A miss clears the buffer again, so that later code cannot take the search key for a row that
    // exists.
    zunel::DTX.clear();
    return false;
  }
  zunel::DTS.clear();
  zunel::DTS.INDICE = clip(name);
  zunel::DTS.CODIGO = clip(code);
  if (zunel::DTS.get(zunel::DTS.DTSLLAVE) == 0) return true;
  zunel::DTS.clear();
  return false;
}

std::string DimensionDescription(std::string_view name, std::string_view code, bool perCompany) {
  // The read leaves its row in DTX or DTS and the description is taken from there, so perCompany
  // must pick the same buffer in both steps.
  if (!ReadDimensionValue(name, code, perCompany)) return {};
  kerv::CText<kDescriptionWidth + 1> shown;
  shown = perCompany ? zunel::DTX.DESCRIPCION.clip() : zunel::DTS.DESCRIPCION.clip();
  return shown.clip();
}

bool IsHierarchical(std::string_view name) {
  zunel::TRC.clear();
  zunel::TRC.COMPANIA = GLO::CIAUSR.clip();
  zunel::TRC.INDICE = clip(name);
  if (zunel::TRC.get(zunel::TRC.TRCLLAVE) != 0) {
    zunel::TRC.clear();
    return false;
  }
  return zunel::TRC.INDJERARQUIA.clip() == "1";
}

int ReadDimensionRules(RuleTable table, std::string_view conceptCode,
                       std::vector<DimensionRule>& rules) {
  // Emptied before the query, so that a failed statement cannot leave the rules of an earlier
  // concept behind.
  rules.clear();
  const std::string company = FNSQLFMT(GLO::CIAUSR.clip());
  const std::string code = FNSQLFMT(clip(conceptCode));
  if (table == RuleTable::ConceptRules) {
    if (const int rc = zunel::CPDR.sql("SELECT * FROM CPDR WHERE CPDR.COMPANIA = " + company +
                                       " AND CPDR.CONCEPTO = " + code);
        rc != 0)
      return rc;
    while (zunel::CPDR.next() == 0) {
      rules.push_back({zunel::CPDR.COMPANIA.clip(), zunel::CPDR.CONCEPTO.clip(),
                       zunel::CPDR.INDICE.clip(), ""});
    }
    return 0;
  }
  if (const int rc = zunel::IPFR.sql("SELECT * FROM IPFR WHERE IPFR.COMPANIA = " + company +
                                     " AND IPFR.IMPUTACION = " + code);
      rc != 0)
    return rc;
  while (zunel::IPFR.next() == 0) {
    // Only this table supplies an origin; the CPDR branch fills that member with an empty text.
    rules.push_back({zunel::IPFR.COMPANIA.clip(), zunel::IPFR.IMPUTACION.clip(),
                     zunel::IPFR.INDICE.clip(), zunel::IPFR.ORIGEN.clip()});
  }
  return 0;
}

// Goes one level down: grandchildren take another call, with a child's index and code as the
// parent.
int ReadChildDimensions(std::string_view parentIndex, std::string_view parentValue,
                        std::vector<ChildDimension>& children, std::string* statement) {
  children.clear();
  const std::string sql =
      "SELECT * FROM DTUP WHERE DTUP.COMPANIA = " + FNSQLFMT(GLO::CIAUSR.clip()) +
      " AND DTUP.INDICEPAPA = " + FNSQLFMT(clip(parentIndex)) +
      " AND DTUP.CODIGOPAPA = " + FNSQLFMT(clip(parentValue));
  // Handed out before the statement runs, so that the caller has its text even when the query
  // fails.
  if (statement) *statement = sql;
  if (const int rc = zunel::DTUP.sql(sql); rc != 0) return rc;
  while (zunel::DTUP.next() == 0) {
    children.push_back({zunel::DTUP.INDICEHIJO.clip(), zunel::DTUP.CODIGOHIJO.clip()});
  }
  return 0;
}

}  // namespace kerv::deferred
