#pragma once
// The voucher line rules the accounting-functions library's posting operations share
// (CONT_FCT, OASIENTOSCON): the analytic dimensions a line keeps for its account, and the
// netting of an entry into an equal line.
//
//   std::string names;
//   if (!plimo::AccountDimensionNames(account, names)) ...the TRC query failed...
//   plimo::KeepLineDimensions(names, line);
//   const std::string key = plimo::LineNettingKey(line);   // equal lines, equal keys
//   plimo::NetLineValue(equalLine, entryValue, entryNature);
#include <array>
#include <string>
#include <string_view>

#include "outside/zunel/records.h"
#include "platform/types/text.h"

namespace plimo {

// A dimension of a voucher line and the name accounts require it by (CUI.INDICE).
struct LineDimension {
  kerv::CText<21> zunel::MCH_Record::*field;
  const char* name;  // upper case
};
extern const std::array<LineDimension, 11> kLineDimensions;

// The names of the dimensions the account requires (a CUI row of GLO::CIAUSR for a TRC
// dimension of the company), upper case, joined without separator. False when the TRC query
// was refused (the driver's message is in kerv::data::lastError()).
bool AccountDimensionNames(std::string_view account, std::string& names);

// The dimension rule: with no required names every dimension is blanked; otherwise a
// dimension whose name does not occur anywhere inside the names is blanked, so "SUBGRUPO"
// also keeps GRUPO.
void KeepLineDimensions(std::string_view requiredNames, zunel::MCH_Record& line);

// The dimensions of a deferred charge's item on a line (all but the third party).
void TakeItemDimensions(const zunel::DFRI_Record& item, zunel::MCH_Record& line);

// Lines of one voucher are equal when their voucher key, account and dimensions (after the
// dimension rule) are equal: the key that says so.
std::string LineNettingKey(const zunel::MCH_Record& line);

// The key (NROASIENTO) of the n-th new line of a voucher the library builds: GLO::CIAUSR,
// GLO::IDSEDE, today's date (8 digits), then the time of day in hundredths plus n; a key longer
// than its column (40) loses its leading characters. Unique within the voucher.
std::string LibraryLineKey(long long n);

// Nets an entry into an equal line: the same nature adds; another subtracts, a negative
// result becomes its absolute value with the entry's nature, and exactly 0 keeps the line
// with its nature.
void NetLineValue(zunel::MCH_Record& line, double value, std::string_view nature);

}  // namespace plimo
