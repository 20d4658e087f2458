#pragma once
// Values of SqlStatement beyond plain texts and numbers: a begins-with pattern and a date.
//
//   core::SqlStatement q("SELECT * FROM DFR WHERE DFR.N_FACTURA LIKE ");
//   core::likePrefix(q, typed).sql(" AND DFR.F_INICIAL >= ");
//   core::dateValue(q, GLO::F_I);
#include <string_view>

#include "core/sql_statement.h"
#include "platform/types/date.h"

namespace kerv::core {

// A LIKE pattern that matches what begins with the text (without its trailing blanks): "%" and
// "_" in the text match only themselves. Appends the quoted pattern and its ESCAPE clause:
//   likePrefix(q, "10%_A ")   ->   '10!%!_A%' ESCAPE '!'
SqlStatement& likePrefix(SqlStatement& statement, std::string_view text);

// A date as both databases compare it with a DATE column: 'YYYY-MM-DD' (SQLite keeps dates as
// that text, PostgreSQL reads it as a date). No date (0) is NULL, which equals no row.
SqlStatement& dateValue(SqlStatement& statement, Date day);

}  // namespace kerv::core
