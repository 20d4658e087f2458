#pragma once
// The ten analytic dimensions of a deferred-charge item as the item forms show them: one row
// each (prompt, entry, lookup button, description), opened by the rules of the item's concept
// (CPDR) or imputation (IPFR), checked against the dimension's values (DTS shared, DTX per
// company) and filled one level down from a hierarchical parent (DTUP).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/records.h"

namespace kerv::deferred {

// One row of the "Referencias" page.
struct DimensionRowControls {
  const char* name;     // the dimension name the rules use ("Ccosto", ...)
  const char* entry;    // the entry control, named after the item's field
  const char* button;   // its lookup button
  const char* message;  // the entry's help text
  int shown;            // characters the entry shows
};

inline constexpr std::size_t kDimensionRows = 10;

// The rows in the order of the item's fields: cost centre, project, location, area,
// department, branch, section, product, group, subgroup.
const std::array<DimensionRowControls, kDimensionRows>& DimensionRows();

// The row of a dimension name, compared in upper case without trailing blanks ("Depto" is the
// department; its field's name DPTO is none); -1 for a name of no row.
int DimensionRowOf(std::string_view name);

// The row of the project, a padded text of 20; the other rows' fields are texts of 20.
inline constexpr int kProjectRow = 1;
// The item's field of a row but the project's (null for it).
kerv::CText<21> zunel::DFRI_Record::*DimensionField(int row);

// The item's value of a row, without trailing blanks, and its setting (the project, a padded
// text of 20, is padded).
std::string DimensionValue(const zunel::DFRI_Record& item, int row);
void SetDimensionValue(zunel::DFRI_Record& item, int row, std::string_view value);

// Reads the value of the dimension `name` (GLO::CIAUSR's when kept per company) into the DTX
// or DTS buffer; false, with the buffer cleared, when there is none.
bool ReadDimensionValue(std::string_view name, std::string_view code, bool perCompany);
// The value's description cut to the 35 characters a row shows; blank when there is none.
std::string DimensionDescription(std::string_view name, std::string_view code, bool perCompany);

// Whether the company's dimension has children in DTUP (TRC.INDJERARQUIA "1"); a missing TRC
// row is not hierarchical.
bool IsHierarchical(std::string_view name);

// A rule row: the dimension a concept or imputation requires.
struct DimensionRule {
  std::string company;
  std::string code;    // CPDR.CONCEPTO or IPFR.IMPUTACION
  std::string index;   // the dimension name as the rule spells it
  std::string origin;  // IPFR.ORIGEN, carried
};

enum class RuleTable { ConceptRules /* CPDR */, ImputationRules /* IPFR */ };

// The rules of GLO::CIAUSR for the concept, in the order the database returns them. Returns
// the platform's code of a failed statement (the list is then empty).
int ReadDimensionRules(RuleTable table, std::string_view code, std::vector<DimensionRule>& rules);

// A child value of a parent value (DTUP row of GLO::CIAUSR).
struct ChildDimension {
  std::string index;  // DTUP.INDICEHIJO, trimmed
  std::string code;   // DTUP.CODIGOHIJO, trimmed
};

// The children of the parent value, in the order the database returns them. Returns the
// platform's code of a failed statement (the list is then empty) and, through `statement`,
// the statement sent.
int ReadChildDimensions(std::string_view parentIndex, std::string_view parentValue,
                        std::vector<ChildDimension>& children, std::string* statement = nullptr);

}  // namespace kerv::deferred
