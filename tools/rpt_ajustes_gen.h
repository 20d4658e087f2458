#pragma once
// The report "Movimientos de Ajustes por Inflación Generados": the lines of one voucher of the
// inflation adjustment, read back from the database in account order, each with the voucher
// type and document number the caller leaves in GLO::COMPROBANTE and GLO::NRODOCTO. It reads
// the lines of the company GLO::CIAUSR and the period GLO::ANO, GLO::MES, and writes nothing.
#include <string_view>

// Exported as "KERV:RPTAJUSTESGEN"; procedure key "Kerv:RptAjustesGen".
void KERV_RPTAJUSTESGEN(std::string_view voucherKey);
