/*
 * Answers two separate questions about tables: which names are shared, from a fixed list of texts,
 * and which record definitions exist, from the table macros of the records header. The definitions
 * are gathered into three vectors of pointers: SQL tables, text-file tables, and both together for
 * the lookup by name. Each vector is built on the first call of its function and then handed out
 * by constant reference, so no set-up call is needed. Nothing here compares the names with the
 * definitions, so a change to one does not reach the other.
 */
#include "outside/zunel/registry.h"

#include <algorithm>
#include <cctype>

#include "outside/zunel/records.h"

namespace zunel {

// Holds names only, so a name's presence here does not mean findTable will return a definition for
// it. PLSEL and VKUSR, for instance, have record declarations but are not listed.
const std::vector<std::string>& sharedTableNames() {
  static const std::vector<std::string> names{
      "ACC",  "ACF",  "ACS",  "ACT",  "ACU",  "ADMA", "AEP",  "AFD",  "AGC",  "AGF",  "AHE",
      "AJE",  "APE",  "APT",  "ARH",  "ART",  "ARTL", "ARTP", "ARTX", "ASCP", "ASE",  "ASO",
      "ASOL", "ATP",  "AUL",  "AXE",  "AXEB", "BCO",  "BCT",  "BCU",  "BDG",  "CAD",  "CAI",
      "CBS",  "CBT",  "CBTN", "CCC",  "CCH",  "CCJ",  "CCO",  "CCOV", "CCS",  "CCU",  "CDG",
      "CDH",  "CDJ",  "CDT",  "CDTP", "CDTX", "CEP",  "CES",  "CESC", "CEVO", "CEVP", "CEVV",
      "CFT",  "CFTP", "CHA",  "CHQT", "CIG",  "CIGD", "CIGH", "CIGN", "CIGT", "CIM",  "CMP",
      "CNM",  "CNV",  "CNVR", "CPB",  "CPBC", "CPBR", "CPC",  "CPD",  "CPDR", "CPR",  "CPS",
      "CPT",  "CPTV", "CPV",  "CPVA", "CPVP", "CSL",  "CSS",  "CST",  "CTZ",  "CTZC", "CTZI",
      "CUA",  "CUAC", "CUAD", "CUE",  "CUED", "CUEF", "CUEX", "CUG",  "CUGH", "CUI",  "CUMA",
      "CUPC", "CUR",  "CURN", "CURR", "CUTP", "CUZ",  "CVR",  "CVRV", "DCT",  "DEE",  "DES",
      "DFR",  "DFRI", "DFRP", "DGC",  "DGE",  "DLC",  "DLE",  "DOE",  "DRS",  "DTE",  "DTR",
      "DTS",  "DTUP", "DTX",  "EBB",  "EBE",  "EBM",  "ECG",  "ECS",  "ECSC", "EDCT", "EDG",
      "EDX",  "EHA",  "EHC",  "EHCU", "EHCV", "EMB",  "EMD",  "EMM",  "EMMP", "EMP",  "EMPB",
      "EMPC", "EMPF", "EMPH", "EMPM", "EMPT", "EMPU", "EMPV", "EMR",  "EMV",  "EMX",  "ENC",
      "ENF",  "EOH",  "EOHV", "EPR",  "EPRX", "EPT",  "EPX",  "EQC",  "ESE",  "ESR",  "ESRC",
      "ESS",  "ESV",  "ETA",  "EXC",  "EXL",  "EXLC", "EXLS", "FACJ", "FAF",  "FAIJ", "FCT",
      "FCTA", "FCTI", "FEM",  "FPF",  "FUN",  "GCSP", "GCSS", "GRF",  "GSA",  "GSAP", "HAB",
      "HCC",  "HCD",  "HCM",  "HCU",  "HEPA", "HEPD", "HEV",  "HEVE", "HEVM", "HEVP", "HEVV",
      "HEVX", "HIN",  "HLB",  "HMP",  "HMT",  "HOE",  "HOEX", "HSL",  "HVA",  "IDD",  "INA",
      "INC",  "IND",  "INE",  "INER", "INEX", "INS",  "IPF",  "IPFB", "IPFR", "ITT",  "JFP",
      "LIB",  "LIV",  "LQD",  "LQE",  "MAI",  "MAM",  "MAQ",  "MAQA", "MAQP", "MAQX", "MAT",
      "MBC",  "MBCD", "MCH",  "MCP",  "MLC",  "MND",  "MNDC", "MSI",  "MSP",  "MSPA", "MSPE",
      "MSPG", "MTB",  "MTRA", "MVA",  "MVF",  "MVFP", "MVI",  "MVM",  "NAC",  "NDC",  "NDCH",
      "NDCI", "NGP",  "NOC",  "NOM",  "NPS",  "NRP",  "NTU",  "NVP",  "NVS",  "OCP",  "OCPC",
      "OCPI", "OFI",  "OFX",  "OHA",  "OHAC", "OHAV", "OID",  "OIDI", "ORD",  "OSA",  "PCD",
      "PCR",  "PCRR", "PCU",  "PDP",  "PDR",  "PDRI", "PFE",  "PFEV", "PGC",  "PGD",  "PGH",
      "PIN",  "PLM",  "PLT",  "PLX",  "PMAC", "PMAP", "PMAV", "PMO",  "PMOR", "PMQ",  "PMR",
      "PMTG", "POHA", "POHC", "POL",  "PORA", "PORC", "PORE", "PORP", "PPD",  "PRO",  "PROT",
      "PSL",  "PSLC", "PSLE", "PSLF", "PTU",  "PUC",  "PUCR", "RDC",  "RED",  "REE",  "RET",
      "RFM",  "RFP",  "RFPC", "RIS",  "RMR",  "RMRI", "RMU",  "RQU",  "RQUI", "RQUZ", "RRU",
      "RSI",  "SAC",  "SACX", "SAI",  "SAIL", "SBC",  "SCE",  "SER",  "SNV",  "SOL",  "SPE",
      "SPEP", "SPEV", "SPL",  "SPV",  "SPVX", "SSL",  "STP",  "SUC",  "TCJ",  "TCO",  "TCT",
      "TCU",  "TDR",  "TET",  "TIN",  "TJE",  "TMA",  "TMB",  "TMBC", "TNM",  "TPE",  "TPP",
      "TPZ",  "TRA",  "TRC",  "TRCP", "TRD",  "TRDI", "TRF",  "TRFI", "TRFP", "TRR",  "TTR",
      "TUJ",  "UOM",  "UOP",  "USJ",  "UTJ",  "VAC",  "VACL", "VACT", "VCF",  "VCT",  "VEP",
      "VSV",  "VSVV", "WAD",  "WDUM", "WQBS",
  };
  return names;
}

namespace {

// The trailing comma lets table lists expand side by side inside one initializer. For CIG the
// result is "&CIG_Record::def(),", so def() has to return a reference to a lasting object: the
// vectors keep the bare address.
#define KERV_ZUNEL_DEF(TABLE) &TABLE##_Record::def(),

// SQL definitions come first, so they would win in findTable if a text-file table had the same
// name.
const std::vector<const kerv::data::TableDef*>& allTables() {
  static const std::vector<const kerv::data::TableDef*> tables{
      KERV_ZUNEL_SQL_TABLES(KERV_ZUNEL_DEF) KERV_ZUNEL_TEXT_FILE_TABLES(KERV_ZUNEL_DEF)};
  return tables;
}

// Ranges of different length are unequal, so "cigd" matches "CIGD" but "CIG" does not, nor does a
// name with trailing blanks.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII letters; hence the casts.
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

const std::vector<const kerv::data::TableDef*>& declaredTables() {
  static const std::vector<const kerv::data::TableDef*> tables{
      KERV_ZUNEL_SQL_TABLES(KERV_ZUNEL_DEF)};
  return tables;
}

const std::vector<const kerv::data::TableDef*>& textFileTables() {
  static const std::vector<const kerv::data::TableDef*> tables{
      KERV_ZUNEL_TEXT_FILE_TABLES(KERV_ZUNEL_DEF)};
  return tables;
}

#undef KERV_ZUNEL_DEF

// Scans both kinds of table in order, ignoring case. An unknown name gives null, so callers must
// test the result; a found definition is not theirs to delete.
const kerv::data::TableDef* findTable(std::string_view name) {
  const auto& tables = allTables();
  auto it = std::ranges::find_if(
      tables, [name](const kerv::data::TableDef* def) { return sameName(def->name, name); });
  return it == tables.end() ? nullptr : *it;
}

}  // namespace zunel
