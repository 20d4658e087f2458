#pragma once
// The books of the authorization tests: a company with one bank account and one bank
// concept, payment forms of every kind, order types naming the sample format, and orders of
// pending lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "platform/types/date.h"

namespace kerv::test::authorization {

using namespace zunel;

inline constexpr const char* kCompany = "01";

// The tables the window and the run read or write.
inline std::vector<const data::TableDef*> authorizationTables() {
  return {&CIG_Record::def(),  &CIGD_Record::def(), &CIGH_Record::def(), &MBC_Record::def(),
          &MBCD_Record::def(), &SBC_Record::def(),  &FPF_Record::def(),  &BCT_Record::def(),
          &CPB_Record::def(),  &TDR_Record::def(),  &FCT_Record::def(),  &VSV_Record::def(),
          &PRO_Record::def(),  &WQBS_Record::def(), &WDUM_Record::def()};
}

// A payment form: kind (EGRESOBCO), class (CLASEPAGO), consignment indicator.
inline void form(const char* code, const char* kind, const char* paymentClass = "",
                 const char* consignment = "", const char* bankConcept = "PAGO") {
  FPF.clear();
  FPF.FORMAPAGO = code;
  FPF.DESCRIPCION = std::string("Forma ") + code;
  FPF.EGRESOBCO = kind;
  FPF.CLASEPAGO = paymentClass;
  FPF.IND_CONSIGNACION = consignment;
  FPF.CPTBCO = bankConcept;
  FPF.DB_CR = "CR";
  ASSERT_EQ(FPF.add(), 0);
}

inline void addBooks() {
  GLO::CIAUSR = kCompany;
  GLO::USUARIO = "TESORERO";
  BCT.clear();
  BCT.BANCO = "07";
  BCT.SUCURSAL = "CENTRO";
  BCT.CTA_BCO = "123";
  ASSERT_EQ(BCT.add(), 0);
  CPB.clear();
  CPB.CPTBCO = "PAGO";
  ASSERT_EQ(CPB.add(), 0);
  form("TRF", "T");
  form("CHQ", "C", "CH");
  form("OTRO", "O");
  form("TARJ", "M");
  form("SINCPT", "T", "", "", "NOHAY");
  for (const char* type : {"01", "02", "03"}) {
    TDR.clear();
    TDR.CLASE = "C";
    TDR.TIPO = type;
    TDR.FMTO_CIG = "CIGCOBRO";
    ASSERT_EQ(TDR.add(), 0);
  }
}

struct Line {
  const char* form = "TRF";
  double value = 100;
  const char* account = "123";
};

// A live order made from commitments, of pending lines.
inline void order(const std::string& key, const char* orderClass, const char* type,
                  const std::vector<Line>& lines) {
  CIG.clear();
  CIG.COMPANIA = kCompany;
  CIG.CNSCIG = key;
  CIG.N_ORDEN = "N" + key;
  CIG.CLASE = orderClass;
  CIG.TIPO = type;
  CIG.IDTERCERO = "900100";
  CIG.ORIGEN = "CF";
  CIG.FECHA = makeDate(3, 2, 2031);
  double total = 0;
  for (const Line& l : lines) total += l.value;
  CIG.VALOR = total;
  ASSERT_EQ(CIG.add(), 0);
  int n = 0;
  for (const Line& l : lines) {
    CIGD.clear();
    CIGD.CNSCIG = key;
    CIGD.CNSFCT = key + "-F" + std::to_string(++n);
    CIGD.N_FACTURA = CIGD.CNSFCT;
    CIGD.FORMAPAGO = l.form;
    CIGD.BANCO = "07";
    CIGD.SUCURSAL = "CENTRO";
    CIGD.CTA_BCO = l.account;
    CIGD.VALOR = l.value;
    ASSERT_EQ(CIGD.add(), 0);
  }
}

// The number a query of one count gives.
inline int count(const std::string& statement) {
  EXPECT_EQ(WDUM.sql(statement), 0) << statement;
  EXPECT_EQ(WDUM.next(), 0);
  return std::stoi(WDUM.C1.clip());
}

inline int linesInState(const std::string& key, const char* state) {
  return count("SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIG = '" + key + "' AND CIGD.ESTADO = '" +
               state + "'");
}

inline int movementsOf(const std::string& key) {
  return count("SELECT COUNT(*) FROM MBC WHERE MBC.TABLA = 'CIGD' AND MBC.TABLACNS = '" + key +
               "'");
}

}  // namespace kerv::test::authorization
