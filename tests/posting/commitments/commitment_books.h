#pragma once
// The books of a small company for the commitment and note posting tests: one period (March
// 2031), voucher types, accounts with the dimensions they require, a third party, policies
// and imputations; commitments with their items and financial notes with their lines; and
// the run of a posting report as a user runs it (the output dialog, then the preview).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/posting/policy_books.h"

namespace kerv::test::commitments {

using namespace zunel;

inline constexpr const char* kCompany = "01";
inline Date march(int day) { return makeDate(3, day, 2031); }

using policies::Entry;
inline void policy(const std::string& code, const char* source, const std::vector<Entry>& entries) {
  policies::policy(kCompany, code, source, entries);
}

inline void systemVariable(const char* id, const char* value) {
  VSV.clear();
  VSV.IDVARIABLE = id;
  VSV.TP_VARIABLE = "Numerica";
  VSV.DATO = value;
  ASSERT_EQ(VSV.add(), 0);
}

// The books: voucher type "CP" (numbered per year), "CPT" (per month) for the commitment
// type "SERV", note vouchers "ND"; accounts 513525 (requires the subgroup), 220505 (the third
// party) and 111005 (none); policies "CXPGASTO" (balanced), "DESCUADRE" (debits 100, credits
// 90) and "NOTA" for notes; imputations SERVICIOS, DESCUADRA, SINCUENTA (a policy that does
// not exist, so no account) and NOTACR.
inline void addBooks() {
  VSV.clear();
  VSV.IDVARIABLE = "RPT:Logo";
  ASSERT_EQ(VSV.add(), 0);
  for (auto [type, monthly] : {std::pair{"CP", "0"}, std::pair{"CPT", "1"}, std::pair{"ND", "0"}}) {
    CBT.clear();
    CBT.COMPANIA = kCompany;
    CBT.COMPROBANTE = type;
    CBT.DESCRIPCION = std::string("Comprobante ") + type;
    CBT.POR_MES = monthly;
    ASSERT_EQ(CBT.add(), 0);
  }
  CFTP.clear();
  CFTP.CLASE = "P";
  CFTP.TIPO = "SERV";
  CFTP.COMPROBANTE = "CPT";
  ASSERT_EQ(CFTP.add(), 0);
  VCF.clear();
  VCF.CLASE = "P";
  VCF.COMPROBANTE = "CP";
  VCF.CBTE_NDC = "ND";
  VCF.NUM_X_CBTE = "1";
  ASSERT_EQ(VCF.add(), 0);
  for (const char* account : {"513525", "220505", "111005"}) {
    CUE.clear();
    CUE.COMPANIA = kCompany;
    CUE.CUENTA = account;
    CUE.NOMCUENTA = std::string("Cuenta ") + account;
    ASSERT_EQ(CUE.add(), 0);
  }
  for (const char* dimension : {"TERCERO", "CCOSTO", "SUBGRUPO"}) {
    TRC.clear();
    TRC.COMPANIA = kCompany;
    TRC.INDICE = dimension;
    ASSERT_EQ(TRC.add(), 0);
  }
  for (auto [account, dimension] :
       {std::pair{"513525", "SUBGRUPO"}, std::pair{"220505", "TERCERO"}}) {
    CUI.clear();
    CUI.COMPANIA = kCompany;
    CUI.CUENTA = account;
    CUI.INDICE = dimension;
    ASSERT_EQ(CUI.add(), 0);
  }
  PRO.clear();
  PRO.IDTERCERO = "P1";
  PRO.NIT = "800100200";
  PRO.RAZONSOCIAL = "Proveedor Uno S.A.S.";
  ASSERT_EQ(PRO.add(), 0);
  policy("CXPGASTO", "FCTI",
         {{"CON", "513525", "DB"}, {"CON", "220505", "CR"}, {"CXP", "220505", "CR"}});
  policy("DESCUADRE", "FCTI", {{"CON", "513525", "DB"}, {"CON", "220505", "CR", 90}});
  policy("NOTA", "NDCH", {{"CON", "220505", "DB"}, {"CON", "111005", "CR"}});
  for (auto [imputation, policyCode] :
       {std::pair{"SERVICIOS", "CXPGASTO"}, std::pair{"DESCUADRA", "DESCUADRE"},
        std::pair{"SINCUENTA", "NOEXISTE"}, std::pair{"NOTACR", "NOTA"}}) {
    IPF.clear();
    IPF.COMPANIA = kCompany;
    IPF.IMPUTACION = imputation;
    IPF.DESCRIPCION = std::string("Imputacion ") + imputation;
    IPF.POLCONTABLE = policyCode;
    ASSERT_EQ(IPF.add(), 0);
  }
}

struct Item {
  const char* imputation;
  double value;
  const char* note = "";  // "R" retention, a note number, or blank
};

// A live payable commitment of P1 with its items numbered from 1.
inline void addCommitment(const std::string& key, const std::string& invoice,
                          const std::vector<Item>& items, const char* type = "SERV") {
  FCT.clear();
  FCT.CNSFCT = key;
  FCT.COMPANIA = kCompany;
  FCT.CLASE = "P";
  FCT.IDTERCERO = "P1";
  FCT.N_FACTURA = invoice;
  FCT.F_FACTURA = march(5);
  FCT.TIPO = type;
  FCT.ANO = "2031";
  FCT.MES = "03";
  ASSERT_EQ(FCT.add(), 0);
  std::int16_t n = 0;
  for (const Item& i : items) {
    FCTI.clear();
    FCTI.CNSFCT = key;
    FCTI.N_CUOTA = ++n;
    FCTI.IMPUTACION = i.imputation;
    FCTI.VR_TOTAL = i.value;
    FCTI.N_NOTA = i.note;
    FCTI.CCOSTO = "ADM";
    FCTI.SUBGRUPO = "S1";
    ASSERT_EQ(FCTI.add(), 0);
  }
}

struct NoteLine {
  const char* imputation;
  double value;
  std::int16_t item = 1;
};

// A live note of P1 on invoice FV-1.
inline void addNote(const std::string& key, const std::string& number,
                    const std::vector<NoteLine>& lines) {
  NDC.clear();
  NDC.NDCCNS = key;
  NDC.COMPANIA = kCompany;
  NDC.CLASE = "P";
  NDC.N_NOTA = number;
  NDC.CLASENOTA = "C";
  NDC.IDTERCERO = "P1";
  NDC.FECHA = march(7);
  NDC.ANO = "2031";
  NDC.MES = "03";
  ASSERT_EQ(NDC.add(), 0);
  for (const NoteLine& l : lines) {
    NDCH.clear();
    NDCH.NDCCNS = key;
    NDCH.N_FACTURA = "FV-1";
    NDCH.VALOR = l.value;
    NDCH.IMPUTACION = l.imputation;
    NDCH.MONEDA = "COP";
    NDCH.N_CUOTA = l.item;
    ASSERT_EQ(NDCH.add(), 0);
  }
}

// Rows of a table the statement counts ("SELECT COUNT(*) FROM ...").
inline long count(const std::string& statement) {
  if (WDUM.sql(statement) != 0 || WDUM.next() != 0) return -1;
  return std::stol(WDUM.C1.clip());
}

inline bool shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The posting tests: the books on a fresh database, the period and voucher type a posting
// window leaves in the globals, the user's rights, and a private process error log.
class PostingTest : public ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<VSV_Record, CBT_Record, CBTN_Record, CFTP_Record, VCF_Record, CUE_Record,
                 TRC_Record, CUI_Record, PRO_Record, CUPC_Record, CUTP_Record, CUMA_Record,
                 CUED_Record, IPF_Record, FCT_Record, FCTI_Record, DFR_Record, NDC_Record,
                 NDCH_Record, MCP_Record, MCH_Record, SAC_Record, WDUM_Record, WQBS_Record,
                 PLSEL_Record>();
    addBooks();
    GLO::CIAUSR = kCompany;
    GLO::IDSEDE = "S1";
    GLO::USUARIO = "ANA";
    GLO::GRUPO = "CONT";
    GLO::CLASE = "P";
    GLO::CLASE_NOM = "P";
    GLO::ANO = "2031";
    GLO::MES = "03";
    GLO::ANOCNT = "2031";
    GLO::COMPROBANTE = "CP";
    GLO::TP_APLICACION = "";
    GLO::NRODOCTO = "";
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    grant("Kerv:RptPreContableFCT");
    grant("Kerv:RptPreContableNDC");
  }
  void TearDown() override {
    GLO::TP_APLICACION = "";
    ProcedureTest::TearDown();
  }

  // Accepts the output dialog for the screen, then reads the preview (none when the run
  // printed no page) and closes it.
  std::vector<std::string> readPreview(const headless::Started& run) {
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    std::vector<std::string> texts;
    user_.settle();
    if (!run.finished()) {  // a run that printed no page shows no preview
      const int pages = user_.expectPreview();
      for (int p = 0; p < pages; ++p) {
        for (std::string& t : user_.previewTexts(p)) texts.push_back(std::move(t));
      }
      user_.closePreview();
    }
    user_.waitReturn(run);
    return texts;
  }

  headless::ScriptedUser user_;
  LogFolder log_;
};

}  // namespace kerv::test::commitments
