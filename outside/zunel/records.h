#pragma once
// Every record declaration of the shared tables, and the list of them.
#include "outside/zunel/records_banks.h"
#include "outside/zunel/records_commitments.h"
#include "outside/zunel/records_deferred.h"
#include "outside/zunel/records_ledger.h"
#include "outside/zunel/records_orders.h"
#include "outside/zunel/records_plimo.h"
#include "outside/zunel/records_policy.h"
#include "outside/zunel/records_system.h"
#include "outside/zunel/records_vekora.h"

// clang-format off
// X(TABLE) once for every declared SQL table.
#define KERV_ZUNEL_SQL_TABLES(X)                                                                \
  X(BCO) X(BCT) X(BCU) X(CPB) X(EMP) X(FPF) X(GCSP) X(GCSS) X(PLT) X(PLX) X(PRO)              \
  X(CFTP) X(FCT) X(FCTI) X(FUN) X(IPF) X(IPFB) X(IPFR) X(NDC) X(NDCH)                         \
  X(CNV) X(CPD) X(CPDR) X(CPTV) X(CUGH) X(DFR) X(DFRI) X(DFRP) X(DTR) X(DTS) X(DTUP) X(DTX)   \
  X(MND) X(PDR) X(PDRI) X(TRCP) X(TRD) X(TRDI) X(TRF) X(TRFI) X(TRFP)                         \
  X(CBT) X(CBTN) X(CPC) X(CUAC) X(CUAD) X(CUE) X(CUI) X(MCH) X(MCP) X(SAC) X(TRC) X(VCF)      \
  X(VCT)                                                                                      \
  X(CHQT) X(CIG) X(CIGD) X(CIGH) X(CIGN) X(CIGT) X(MBC) X(MBCD) X(SBC) X(TDR)                 \
  X(CUED) X(CUMA) X(CUPC) X(CUTP)                                                             \
  X(CUZ) X(RET) X(TEVC) X(VSV) X(WAD) X(WDUM) X(WQBS)                                         \
  X(VKAYU) X(VKDER) X(VKSCC) X(VKUSR) X(PLSEL)

// X(TABLE) once for every declared table whose file is a text file of lines.
#define KERV_ZUNEL_TEXT_FILE_TABLES(X) X(RRU)
// clang-format on
