#pragma once
// The parameter windows of an annulment: the period, accounting date and voucher type of the
// reversing voucher of one order or one financial note, checked, then the annulment engine
// started. GLOBALRESPONSE is completed when the annulment was started, cancelled otherwise.
#include <string>

// Exported as "KERV:WINCIGANULA"; procedure key "Kerv:WinCIGAnula", window "Anulación de
// Ordenes". The order key, a number of the order (not used) and the proposed voucher type.
void KERV_WINCIGANULA(const std::string& CNSCIG, const std::string& number,
                      const std::string& voucherType);

// Exported as "KERV:WINNDCANULA"; procedure key "Kerv:WinNDCAnula", window "Anulación de
// Notas". The note key and the proposed voucher type.
void KERV_WINNDCANULA(const std::string& NDCCNS, const std::string& voucherType);
