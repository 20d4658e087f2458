#pragma once
// The filter of the lists of documents a user may see: a user who may see only the documents
// he created gets a clause of his own.
#include <string>
#include <string_view>

#include "core/sql_statement.h"

namespace kerv::core {

// " AND <table>.USUARIO = " and the user, when the user may see only the documents he created;
// empty otherwise.
SqlStatement ownDocumentsCondition(std::string_view table);

// The condition on the lists' views (table "A") as text; blank when there is none.
std::string ownDocumentsClause();

// The filter and the per-user clause joined as the lists' views take them: each without
// trailing blanks, one blank between them, the whole without trailing blanks.
std::string joinFilter(std::string_view filter, std::string_view userClause);

}  // namespace kerv::core
