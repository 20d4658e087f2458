#pragma once
// The lookups of the suite's sibling libraries that the deferred-charge register calls. Each
// is a window of one table's rows; started with the select request (in GLOBALREQUEST) it
// offers "Seleccionar": the chosen row is left in the calling thread's record buffer and
// GLOBALRESPONSE is the completed response. Otherwise, or when the user closes the window,
// the response is cancelled and the buffer is as the caller left it. A user without the right
// to the lookup (its rights key below) gets no window and the cancelled response.

namespace oskel {
// "Terceros": every third party (PRO). Rights key "Oskel:SlcPRO".
void SLCPRO();
// "Monedas": every currency (MND). Rights key "Oskel:BrwMND".
void BRWMND();
}  // namespace oskel

namespace oskim {
// "Plantillas de Diferidos": the deferral templates (TRD) of GLO::CIAUSR. "Oskim:BrwTRD".
void BRWTRD();
// "Convenios": every agreement (CNV). "Oskim:SlcCNV".
void SLCCNV();
// "Conceptos del Convenio": the concepts (CPTV) of the agreement primed in CPTV.CONVENIO.
// "Oskim:SlcCPTVCNV".
void SLCCPTVCNV();
// "Conceptos de Diferidos": the deferral concepts (CPD) of GLO::CIAUSR. "Oskim:BrwCPD".
void BRWCPD();
}  // namespace oskim

namespace oskup {
// "Transacciones": the transaction types (TRF) of GLO::CIAUSR. "Oskup:SlcTRF".
void SLCTRF();
// "Imputaciones": the imputations (IPF) of GLO::CIAUSR. "Oskup:SlcIPF".
void SLCIPF();
}  // namespace oskup

namespace oskan {
// "Valores de la Dimension": the values shared by all companies (DTS) of the dimension named
// in GLO::INDICE (any letter case). "Oskan:BrwDTS".
void BRWDTS();
// The same for the values of the dimension kept per company (DTX), of GLO::CIAUSR.
// "Oskan:BrwDTX".
void BRWDTX();
}  // namespace oskan
