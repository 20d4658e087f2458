#pragma once
// The books of a small company for the order posting tests: one period (March 2031), the
// voucher types and posting parameters, accounts with the dimensions they require, payment
// forms with their policies, and payment orders made of lines, imputations and items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "tests/posting/policy_books.h"

namespace kerv::test::orders {

using namespace zunel;

inline constexpr const char* kCompany = "01";
inline Date march(int day) { return makeDate(3, day, 2031); }

// The tables the window, the report and the posting read or write.
inline std::vector<const data::TableDef*> postingTables() {
  return {&VSV_Record::def(),  &CPC_Record::def(),  &VCT_Record::def(),  &CBT_Record::def(),
          &CBTN_Record::def(), &VCF_Record::def(),  &CUE_Record::def(),  &TRC_Record::def(),
          &CUI_Record::def(),  &PRO_Record::def(),  &FPF_Record::def(),  &BCT_Record::def(),
          &IPF_Record::def(),  &TRF_Record::def(),  &CUPC_Record::def(), &CUTP_Record::def(),
          &CUMA_Record::def(), &CUED_Record::def(), &CIG_Record::def(),  &CIGD_Record::def(),
          &CIGH_Record::def(), &CIGT_Record::def(), &FCT_Record::def(),  &FCTI_Record::def(),
          &MCP_Record::def(),  &MCH_Record::def(),  &SAC_Record::def(),  &WQBS_Record::def(),
          &WDUM_Record::def(), &PLSEL_Record::def()};
}

using policies::Entry;
inline void policy(const std::string& code, const char* source, const std::vector<Entry>& entries) {
  policies::policy(kCompany, code, source, entries);
}

// Voucher types, the period, accounts and dimensions, third parties, payment forms.
// `perVoucher`: payment vouchers are numbered one by one, else one number per run.
inline void addBooks(bool perVoucher = true) {
  VSV.clear();
  VSV.IDVARIABLE = "RPT:Logo";
  ASSERT_EQ(VSV.add(), 0);
  CPC.clear();
  CPC.COMPANIA = kCompany;
  CPC.ANO = "2031";
  CPC.MES = "03";
  CPC.F_INICIAL = march(1);
  CPC.F_FINAL = march(31);
  ASSERT_EQ(CPC.add(), 0);
  VCT.COMPANIA = kCompany;
  VCT.FCIERRE = makeDate(12, 31, 2031);
  ASSERT_EQ(VCT.add(), 0);
  for (auto [type, monthly] : {std::pair{"CE", "1"}, std::pair{"RC", "0"}}) {
    CBT.clear();
    CBT.COMPANIA = kCompany;
    CBT.COMPROBANTE = type;
    CBT.DESCRIPCION = std::string("Comprobante ") + type;
    CBT.POR_MES = monthly;
    ASSERT_EQ(CBT.add(), 0);
  }
  VCF.clear();
  VCF.CLASE = "P";
  VCF.CBTE_CIG = "CE";
  VCF.NUM_X_CBTE = perVoucher ? "1" : "0";
  ASSERT_EQ(VCF.add(), 0);

  for (const char* account : {"220505", "111005", "236540", "513525"}) {
    CUE.clear();
    CUE.COMPANIA = kCompany;
    CUE.CUENTA = account;
    CUE.NOMCUENTA = std::string("Cuenta ") + account;
    ASSERT_EQ(CUE.add(), 0);
  }
  for (const char* dimension : {"TERCERO", "UBICACION", "CCOSTO", "GRUPO", "SUBGRUPO"}) {
    TRC.clear();
    TRC.COMPANIA = kCompany;
    TRC.INDICE = dimension;
    ASSERT_EQ(TRC.add(), 0);
  }
  // Payables keep the third party, the expense account only the subgroup (and so the group);
  // the bank account keeps none.
  for (auto [account, dimension] : {std::pair{"220505", "TERCERO"}, std::pair{"236540", "TERCERO"},
                                    std::pair{"513525", "SUBGRUPO"}}) {
    CUI.clear();
    CUI.COMPANIA = kCompany;
    CUI.CUENTA = account;
    CUI.INDICE = dimension;
    ASSERT_EQ(CUI.add(), 0);
  }
  for (auto [party, nit, name] : {std::tuple{"P1", "800100200", "Proveedor Uno S.A.S."},
                                  std::tuple{"P2", "900200300", "Proveedor Dos Ltda."}}) {
    PRO.clear();
    PRO.IDTERCERO = party;
    PRO.NIT = nit;
    PRO.RAZONSOCIAL = name;
    ASSERT_EQ(PRO.add(), 0);
  }
  BCT.clear();
  BCT.BANCO = "0007";
  BCT.SUCURSAL = "0300";
  BCT.CTA_BCO = "0301";
  BCT.COMPROBANTE = "CE";
  ASSERT_EQ(BCT.add(), 0);

  for (auto [form, description, policyCode] :
       {std::tuple{"TRANSF", "Transferencia", "PAGOBCO"},
        std::tuple{"DESCUADRE", "Forma descuadrada", "DESCUADRE"},
        std::tuple{"SINCUENTA", "Forma sin cuentas", "SINCUENTA"}}) {
    FPF.clear();
    FPF.FORMAPAGO = form;
    FPF.DESCRIPCION = description;
    FPF.EGRESOBCO = "T";
    FPF.POLCONTABLE = policyCode;
    ASSERT_EQ(FPF.add(), 0);
  }
  policy("PAGOBCO", "CIGH",
         {{"CON", "220505", "DB"}, {"CON", "111005", "CR", 100, "BCT"}, {"BAN", "111005", "CR"}});
  policy("DESCUADRE", "CIGH", {{"CON", "220505", "DB"}, {"CON", "111005", "CR", 90}});
  policy("RETFTE", "", {{"CON", "220505", "DB"}, {"CON", "236540", "CR"}});
  for (auto [imputation, policyCode] :
       {std::pair{"SERVICIOS", "CXPGASTO"}, std::pair{"RETFTE", "RETFTE"}}) {
    IPF.clear();
    IPF.COMPANIA = kCompany;
    IPF.IMPUTACION = imputation;
    IPF.POLCONTABLE = policyCode;
    ASSERT_EQ(IPF.add(), 0);
  }
}

// One order line: the commitment it pays, its invoice, the paying form and value, and
// whether the commitment carries a retention item the order also pays.
struct Line {
  std::string invoice;
  double value;
  std::string form = "TRANSF";
  double retention = 0;
  std::string cheque = "";
  std::string state = "2";  // paid
};

// A paid payment order of origin "CF" in March 2031; a global order key puts its lines under
// that global order.
inline void addOrder(const std::string& key, const std::string& number, const std::string& party,
                     const std::vector<Line>& lines, const std::string& global = "") {
  CIG.clear();
  CIG.COMPANIA = kCompany;
  CIG.CNSCIG = key;
  CIG.CLASE = "P";
  CIG.N_CBTE = "CB-" + number;
  CIG.N_ORDEN = number;
  CIG.IDTERCERO = party;
  CIG.FECHA = march(10);
  CIG.ORIGEN = "CF";
  CIG.CNSCIGT = global;
  double total = 0;
  for (const Line& l : lines) total += l.value;
  CIG.VALOR = total;
  ASSERT_EQ(CIG.add(), 0);
  for (const Line& l : lines) {
    const std::string commitment = key + "-" + l.invoice;
    FCT.clear();
    FCT.CNSFCT = commitment;
    FCT.COMPANIA = kCompany;
    FCT.CLASE = "P";
    FCT.IDTERCERO = party;
    FCT.N_FACTURA = l.invoice;
    FCT.MONEDA = "COP";
    ASSERT_EQ(FCT.add(), 0);
    FCTI.clear();
    FCTI.CNSFCT = commitment;
    FCTI.N_CUOTA = 1;
    FCTI.IMPUTACION = "SERVICIOS";
    FCTI.VR_TOTAL = l.value + l.retention;
    FCTI.CCOSTO = "ADM";
    FCTI.GRUPO = "G1";
    FCTI.SUBGRUPO = "S1";
    FCTI.UBICACION = "BOG";
    FCTI.MCPCNS = commitment;
    ASSERT_EQ(FCTI.add(), 0);
    CIGD.clear();
    CIGD.CNSCIG = key;
    CIGD.CNSFCT = commitment;
    CIGD.N_FACTURA = l.invoice;
    CIGD.FORMAPAGO = l.form;
    CIGD.BANCO = "0007";
    CIGD.SUCURSAL = "0300";
    CIGD.CTA_BCO = "0301";
    CIGD.N_CHEQUE = l.cheque;
    CIGD.VALOR = l.value;
    CIGD.ESTADO = l.state;
    CIGD.CNSCIGT = global;
    ASSERT_EQ(CIGD.add(), 0);
    CIGH.clear();
    CIGH.CNSCIG = key;
    CIGH.CNSFCT = commitment;
    CIGH.N_CUOTA = 1;
    CIGH.IMPUTACION = "SERVICIOS";
    CIGH.VALOR = l.value;
    ASSERT_EQ(CIGH.add(), 0);
    if (l.retention == 0) continue;
    FCTI.clear();
    FCTI.CNSFCT = commitment;
    FCTI.N_CUOTA = 2;
    FCTI.IMPUTACION = "RETFTE";
    FCTI.VR_TOTAL = l.retention;
    FCTI.N_NOTA = "R";
    FCTI.BASE = l.value + l.retention;
    FCTI.TASA = 2.5;
    FCTI.CPTORETEN = "RF25";
    ASSERT_EQ(FCTI.add(), 0);
    CIGH.N_CUOTA = 2;
    CIGH.IMPUTACION = "RETFTE";
    CIGH.VALOR = l.retention;
    ASSERT_EQ(CIGH.add(), 0);
  }
}

inline void addGlobalOrder(const std::string& key, const std::string& number,
                           const std::string& party, double value) {
  CIGT.clear();
  CIGT.COMPANIA = kCompany;
  CIGT.CNSCIGT = key;
  CIGT.CLASE = "P";
  CIGT.N_CBTE = "CB-" + number;
  CIGT.N_ORDEN = number;
  CIGT.IDTERCERO = party;
  CIGT.FECHA = march(12);
  CIGT.ORIGEN = "CF";
  CIGT.ESTADO = "G";
  CIGT.VALOR = value;
  ASSERT_EQ(CIGT.add(), 0);
}

}  // namespace kerv::test::orders
