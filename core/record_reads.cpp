/*
 * Each read empties the shared buffer, fills in the key fields and fetches by key, and a non-zero
 * result empties it again so that the key just set does not remain.
 */
#include "core/record_reads.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::core {

bool readThirdParty(std::string_view idTercero) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = idTercero;
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) == 0) return true;
  zunel::PRO.clear();
  return false;
}

bool readImputation(std::string_view imputacion) {
  zunel::IPF.clear();
  zunel::IPF.COMPANIA = GLO::CIAUSR;
  zunel::IPF.IMPUTACION = imputacion;
  if (zunel::IPF.get(zunel::IPF.IPFLLAVE) == 0) return true;
  zunel::IPF.clear();
  return false;
}

}  // namespace kerv::core
