/*
 * Small helpers for the lists: two build filter text, two load a row's related record into a
 * shared buffer, and the others test a key code and open the help.
 */
#include "posting/pending_filter.h"

#include "core/security.h"
#include "core/sql_statement.h"
#include "outside/plimo/users.h"
#include "outside/vekora/help.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::posting {

std::string ownDocumentsClause() {
  if (plimo::OEXISTUSR(GLO::USUARIO.view()) == 0) return {};
  core::SqlStatement clause(" AND A.USUARIO = ");
  clause.value(GLO::USUARIO);
  return clause.text();
}

std::string joinFilter(std::string_view filter, std::string_view userClause) {
  // The outer clip drops the joining blank when there is no clause: "X = 1  " and "" give "X = 1".
  return clip(clip(filter) + " " + clip(userClause));
}

void readThirdParty(std::string_view idTercero) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = idTercero;
  // A failed read would leave the searched key in the buffer, so it is cleared again.
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
}

void readImputation(std::string_view imputacion) {
  zunel::IPF.clear();
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = imputacion;
  if (zunel::IPF.get(zunel::IPF.IPFLLAVE) != 0) zunel::IPF.clear();
}

bool typedCharacter(int keyCode) {
  // 'K' (75) and '7' (55) pass; 'a' (97) does not.
  return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z');
}

void showHelp(std::string_view procedureKey) {
  const Text<255> name = core::keyFileName(procedureKey);
  vekora::O_TRAERTF(name.view(), VEK::APLICACION.view(), "Kerv", procedureKey);
}

}  // namespace kerv::posting
