#pragma once
// View filters and orders written with the table prefix and a colon ("DFR:N_FACTURA <= 'A'",
// "DFR:N_FACTURA,DFR:F_INICIAL") as SQL: each colon between a table name and a field name
// becomes a period. Quoted literals are left as they are; only the syntax changes, never a
// value.
#include <string>
#include <string_view>

namespace kerv::data {

std::string viewExpressionToSql(std::string_view expression);

}  // namespace kerv::data
