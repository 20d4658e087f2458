#pragma once
// The reference tables a posting run reads again for every document and never writes: the
// policies, the chart and its dimension rules, voucher types and posting parameters, the
// user's selection, third parties, banks, payment forms, imputations, transaction types and
// the system variables.
// A run keeps their reads (kerv::data::RunReads) until it ends.
#include <string>
#include <vector>

namespace kerv::posting {

inline const std::vector<std::string> kPostingReferenceTables{
    "BCT", "CBT", "CFTP",  "CUE", "CUED", "CUI", "CUMA", "CUTP",
    "FPF", "IPF", "PLSEL", "PRO", "TRC",  "TRF", "VCF",  "VSV"};

}  // namespace kerv::posting
