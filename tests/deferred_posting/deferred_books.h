#pragma once
// The books of the deferred posting tests: the commitment books (period March 2031, accounts
// 513525 requiring the subgroup, 220505 the third party, 111005 none) with the deferred
// voucher types, templates, concepts and their policies, and charges with their items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::deferred {

using namespace zunel;
using commitments::kCompany;
using commitments::march;

// A concept of the items, "Concepto <code>", posted by the policy.
inline void addConcept(const char* code, const char* policy) {
  CPD.clear();
  CPD.COMPANIA = kCompany;
  CPD.CONCEPTO = code;
  CPD.DESCRIPCION = std::string("Concepto ") + code;
  CPD.POLCONTABLE = policy;
  ASSERT_EQ(CPD.add(), 0);
}

// Voucher types "DF" (charges) and "DI" (instalments, per month) for class 'D' numbered per
// voucher; template "SEGUROS" (balanced policy), "MALA" (debits 100, credits 90) and "VACIA"
// (no entry); concepts "AMORT" (balanced) and "SINPOL" (a policy that does not exist).
inline void addDeferredBooks() {
  for (auto [type, monthly] : {std::pair{"DF", "0"}, std::pair{"DI", "1"}}) {
    CBT.clear();
    CBT.COMPANIA = kCompany;
    CBT.COMPROBANTE = type;
    CBT.DESCRIPCION = std::string("Comprobante ") + type;
    CBT.POR_MES = monthly;
    ASSERT_EQ(CBT.add(), 0);
  }
  VCF.clear();
  VCF.CLASE = "D";
  VCF.COMPROBANTE = "DF";
  VCF.CBTE_CUOTA = "DI";
  VCF.NUM_X_CBTE = "1";
  ASSERT_EQ(VCF.add(), 0);
  commitments::policy("DIFSEG", "DFR",
                      {{"CON", "513525", "DB"},
                       {"CON", "513525", "DB", 0},
                       {"CON", "220505", "CR"},
                       {"CXP", "220505", "CR"}});
  commitments::policy("DIFMALA", "DFR", {{"CON", "513525", "DB"}, {"CON", "220505", "CR", 90}});
  commitments::policy("AMORTIZA", "DFRI", {{"CON", "513525", "DB"}, {"CON", "111005", "CR"}});
  for (auto [transaction, code] :
       {std::pair{"SEGUROS", "DIFSEG"}, std::pair{"MALA", "DIFMALA"}, std::pair{"VACIA", "NADA"}}) {
    TRD.clear();
    TRD.COMPANIA = kCompany;
    TRD.TRANSACCION = transaction;
    TRD.POLCONTABLE = code;
    ASSERT_EQ(TRD.add(), 0);
  }
  addConcept("AMORT", "AMORTIZA");
  addConcept("SINPOL", "NOEXISTE");
}

// The imputations of the items of transaction-based charges: "GASTODIF" (debit 513525) and
// "ABONODIF" (credit 111005), each by a policy of source "DFRP" with one ledger entry, and
// "MALDIF", whose policy does not exist.
inline void addPeriodBooks() {
  commitments::policy("DIFGASTO", "DFRP", {{"CON", "513525", "DB"}});
  commitments::policy("DIFABONO", "DFRP", {{"CON", "111005", "CR"}});
  for (auto [code, policy] : {std::pair{"GASTODIF", "DIFGASTO"}, std::pair{"ABONODIF", "DIFABONO"},
                              std::pair{"MALDIF", "NOEXISTE"}}) {
    IPF.clear();
    IPF.COMPANIA = kCompany;
    IPF.IMPUTACION = code;
    IPF.DESCRIPCION = std::string("Imputacion ") + code;
    IPF.POLCONTABLE = policy;
    ASSERT_EQ(IPF.add(), 0);
  }
}

// A live period (year 2031, month 03) of the charge `charge` of P1 with two items of `value`,
// the expense and its credit; `imputation` names the expense item's imputation.
inline void addPeriod(const std::string& charge, const std::string& invoice, double value,
                      const char* imputation = "GASTODIF", const char* party = "P1") {
  const std::string period = charge + "203103";
  DFRP.clear();
  DFRP.CNSDFR = charge;
  DFRP.CNSDFRP = period;
  DFRP.COMPANIA = kCompany;
  DFRP.IDTERCERO = party;
  DFRP.N_FACTURA = invoice;
  DFRP.TRANSACCION = "SEGUROS";
  DFRP.FECHA = march(1);
  DFRP.VALOR = value;
  DFRP.ANO = "2031";
  DFRP.MES = "03";
  ASSERT_EQ(DFRP.add(), 0);
  std::int16_t n = 0;
  for (auto [code, nature] : {std::pair{imputation, "DB"}, std::pair{"ABONODIF", "CR"}}) {
    DFRI.clear();
    DFRI.CNSDFR = charge;
    DFRI.CNSDFRP = period;
    DFRI.N_CUOTA = ++n;
    DFRI.CPTODFR = code;
    DFRI.VR_TOTAL = value;
    DFRI.DB_CR = nature;
    DFRI.F_CONTAB = march(1);
    DFRI.CCOSTO = "ADM";
    DFRI.SUBGRUPO = "S1";
    ASSERT_EQ(DFRI.add(), 0);
  }
}

struct Instalment {
  double value;
  Date date;
  const char* concept_ = "AMORT";
};

// A live charge of P1 (posted when `voucher` is not blank) with its items numbered from 1.
inline void addCharge(const std::string& key, const std::string& invoice, const char* transaction,
                      double value, const std::vector<Instalment>& items,
                      const char* voucher = "") {
  DFR.clear();
  DFR.CNSDFR = key;
  DFR.COMPANIA = kCompany;
  DFR.IDTERCERO = "P1";
  DFR.N_FACTURA = invoice;
  DFR.TRANSACCION = transaction;
  DFR.F_INICIAL = march(1);
  DFR.F_FINAL = march(31);
  DFR.V_DIFERIDO = value;
  DFR.MONEDA = "COP";
  DFR.MCPCNS = voucher;
  ASSERT_EQ(DFR.add(), 0);
  std::int16_t n = 0;
  for (const Instalment& i : items) {
    DFRI.clear();
    DFRI.CNSDFR = key;
    DFRI.N_CUOTA = ++n;
    DFRI.CPTODFR = i.concept_;
    DFRI.VR_TOTAL = i.value;
    DFRI.F_CONTAB = i.date;
    DFRI.CCOSTO = "ADM";
    DFRI.SUBGRUPO = "S1";
    ASSERT_EQ(DFRI.add(), 0);
  }
}

// The deferred posting tests: the commitment books and the deferred ones, with the globals a
// deferred posting window leaves.
class DeferredTest : public commitments::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    createTables<DFRI_Record, DFRP_Record, TRD_Record, CPD_Record, CPC_Record>();
    addDeferredBooks();
    addPeriodBooks();
    CPC.clear();
    CPC.COMPANIA = kCompany;
    CPC.ANO = "2031";
    CPC.MES = "03";
    CPC.F_INICIAL = march(1);
    CPC.F_FINAL = march(31);
    ASSERT_EQ(CPC.add(), 0);
    for (const char* key :
         {"Kerv:RptContableDFR", "Kerv:RptPreContableDFR", "Kerv:RptPreContableDFRI",
          "Kerv:WinContDFR", "Kerv:WinContDFRI", "Kerv:RptPreDFRc", "Kerv:WinContDFRc"}) {
      grant(key);
    }
    GLO::CLASE = "D";
    GLO::COMPROBANTE = "DF";
    GLO::MODONUM = "Automatico";
    GLO::NRODOCTO = "Automatico";
  }
};

}  // namespace kerv::test::deferred
