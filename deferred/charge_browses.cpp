/*
 * Reads the rows shown beside charges and periods, tests whether an item is posted, and lists
 * charges under a passing filter.
 */
#include "deferred/charge_browses.h"

#include "core/record_reads.h"

namespace kerv::deferred {

void ReadListedChargeThirdParty() { kerv::core::readThirdParty(zunel::DFR.IDTERCERO.view()); }

void ReadPeriodTransaction() {
  zunel::TRF.clear();
  zunel::TRF.COMPANIA = zunel::DFRP.COMPANIA.clip();
  zunel::TRF.TRANSACCION = zunel::DFRP.TRANSACCION.clip();
  // Without this, the key fields set above would stay in the buffer after a failed read.
  if (zunel::TRF.get(zunel::TRF.TRFLLAVE) != 0) zunel::TRF.clear();
}

bool ItemUnposted() { return zunel::DFRI.MCPCNS.blank(); }

void ListChargesOnce(kerv::ui::WindowManager& manager, ChargeBrowse& charges,
                     const std::string& filter, const std::string& usual) {
  charges.SetFilter(filter);
  manager.Reset(true);
  charges.SetFilter(usual);
  manager.Reset(true);
}

}  // namespace kerv::deferred
