/*
 * Builds the clause that limits a document list to the current user's own rows, and joins such a
 * clause to a list's filter.
 */
#include "core/own_documents_filter.h"

#include "outside/plimo/users.h"
#include "outside/zunel/globals.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {

SqlStatement ownDocumentsCondition(std::string_view table) {
  SqlStatement condition;
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) == 0) return condition;
  condition.sql(" AND " + std::string(table) + ".USUARIO = ").value(GLO::USUARIO);
  return condition;
}

std::string ownDocumentsClause() { return ownDocumentsCondition("A").text(); }

std::string joinFilter(std::string_view filter, std::string_view userClause) {
  // With a blank user clause the outer clip drops the joining blank, so "A=1 " and "" give "A=1".
  return clip(clip(filter) + " " + clip(userClause));
}

}  // namespace kerv::core
