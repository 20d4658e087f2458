#include "core/own_documents_filter.h"

#include "core/sql_statement.h"
#include "outside/plimo/users.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {

std::string ownDocumentsClause() {
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) == 0) return {};
  SqlStatement clause(" AND A.USUARIO = ");
  clause.value(GLO::USUARIO);
  return clause.text();
}

std::string joinFilter(std::string_view filter, std::string_view userClause) {
  return clip(clip(filter) + " " + clip(userClause));
}

}  // namespace kerv::core
