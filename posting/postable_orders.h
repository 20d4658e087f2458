#pragma once
// The statement of the orders (table "CIG") or global orders ("CIGT") whose lines wait for
// posting: the company's, of the host's class, dated in the working period (GLO::ANO,
// GLO::MES), neither annulled nor reversed, of commitment origin, joined to their third party
// and to their lines' payment form, each line in the class's postable state without a voucher
// key; only the user's own when he may see no others. The window gives the select list, which
// also groups the rows.
#include <string>
#include <string_view>

#include "core/sql_statement.h"

namespace kerv::posting {

// A table of the statement and the state its rows hand to the posting (QCIG:ESTADO).
struct PostableTable {
  const char* name;
  const char* state;
};

// The orders ("N"), then the global orders ("G").
inline constexpr PostableTable kPostableTables[] = {{"CIG", "N"}, {"CIGT", "G"}};

core::SqlStatement PostableOrdersStatement(const std::string& table, const std::string& selectList,
                                           std::string_view documentClass);

}  // namespace kerv::posting
