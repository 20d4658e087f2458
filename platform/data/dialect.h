#pragma once
// The SQL dialects of the two databases, and the rewrite that lets the statements the
// procedures compose run on both. The rewrite changes syntax only: quoted literals and
// quoted names pass through untouched.
//   YEAR(x), MONTH(x), DAY(x)          -> the database's own date-part expression
//   UPDATE T SET T.C = v FROM T, U ... -> UPDATE T SET C = v FROM U ... (the target is
//                                         neither qualified in SET nor repeated in FROM)
#include <string>
#include <string_view>

namespace kerv::data {

enum class Dialect { Sqlite, Postgres };

const char* dialectName(Dialect d);  // "Sqlite", "Postgres"

std::string rewriteStatement(std::string_view sql, Dialect d);

// The statement's parameters "?" (outside quoted literals and names) as PostgreSQL numbers
// them: $1, $2, ...
std::string numberParameters(std::string_view sql);

}  // namespace kerv::data
