#pragma once
// "Consultar Facturas" of every order window: the commitments viewer (KERV:SLCFCTCIGD) opened
// on the order in the CIG buffer with its date in GLO::FECHAORDEN, and waited for.
#include <string_view>

namespace kerv::orders {

// The order (or global order) of the selected row; blank when no row is selected, which is
// told with "Marque el Comprobante que Desea Consultar Facturas".
void ShowOrderCommitments(std::string_view orderKey);

}  // namespace kerv::orders
