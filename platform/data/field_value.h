#pragma once
// A record field as a database value and back.
//   texts  : without trailing blanks, never NULL (blank is '')
//   numbers: decimal text; REAL in its shortest exact form, never with an exponent
//   DATE   : 'YYYY-MM-DD', NULL for no date (0)
//   TIME   : the platform's number
#include <string_view>

#include "platform/data/driver.h"
#include "platform/data/schema.h"

namespace kerv::data {

Param fieldParam(const FieldDef& f, void* record);
// From a value read (text, or NULL which gives blank or 0).
void setField(const FieldDef& f, void* record, std::string_view text, bool null);
void clearField(const FieldDef& f, void* record);

// 'YYYY-MM-DD' or 'YYYY/MM/DD' (a time after it is ignored) to a day number; 0 if not a date.
Date parseSqlDate(std::string_view text);
std::string formatSqlDate(Date d);

}  // namespace kerv::data
