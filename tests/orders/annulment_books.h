#pragma once
// The books of the annulment tests: the order and note posting books together, orders whose
// lines made a bank movement when they were authorized, notes applied to a commitment, and
// the checks that the balances, bank balances and paid amounts are where they started.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orders/bank_movement_keys.h"
#include "outside/plimo/bank_movements.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "posting/note_posting.h"
#include "posting/order_posting.h"
#include "tests/posting/commitments/commitment_books.h"
#include "tests/posting/orders/order_books.h"

namespace kerv::test::annulment {

using namespace zunel;

inline std::vector<const data::TableDef*> annulmentTables() {
  std::vector<const data::TableDef*> tables = test::orders::postingTables();
  for (const data::TableDef* def :
       {&NDC_Record::def(), &NDCH_Record::def(), &CFTP_Record::def(), &MBC_Record::def(),
        &MBCD_Record::def(), &SBC_Record::def(), &CIGN_Record::def(), &DFR_Record::def()}) {
    tables.push_back(def);
  }
  return tables;
}

// The two posting books (one company, March 2031) and a voucher type for the annulments.
inline void addBooks() {
  test::orders::addBooks(true);
  CBT.clear();
  CBT.COMPANIA = test::orders::kCompany;
  CBT.COMPROBANTE = "ND";
  CBT.DESCRIPCION = "Notas";
  CBT.POR_MES = "0";
  ASSERT_EQ(CBT.add(), 0);
  CBT.COMPROBANTE = "AN";
  CBT.DESCRIPCION = "Anulaciones";
  CBT.POR_MES = "1";
  ASSERT_EQ(CBT.add(), 0);
  VCF.clear();
  VCF.CLASE = "P";
  ASSERT_EQ(VCF.get(VCF.VCFLLAVE), 0);
  VCF.CBTE_NDC = "ND";
  ASSERT_EQ(VCF.put(), 0);
  test::commitments::policy("NOTA", "NDCH", {{"CON", "220505", "DB"}, {"CON", "111005", "CR"}});
  IPF.clear();
  IPF.COMPANIA = test::orders::kCompany;
  IPF.IMPUTACION = "NOTACR";
  IPF.POLCONTABLE = "NOTA";
  ASSERT_EQ(IPF.add(), 0);
  FPF.clear();
  FPF.FORMAPAGO = "TRANSF";
  ASSERT_EQ(FPF.get(FPF.FPFLLAVE), 0);
  FPF.DB_CR = "CR";
  FPF.CPTBCO = "PAGOTRF";
  ASSERT_EQ(FPF.put(), 0);
  GLO::CIAUSR = test::orders::kCompany;
  GLO::IDSEDE = "001";
  GLO::USUARIO = "TESORERO";
  GLO::GRUPO = "CONT";
  GLO::CLASE = "P";
  GLO::CLASE_NOM = "P";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
}

// A credit note of P1 posted in March 2031 on the commitment of `invoice`: one note item per
// commitment item it applies to, with the value it applies.
inline void addNoteOn(const std::string& key, const std::string& number,
                      const std::string& commitment, const std::string& invoice,
                      const std::vector<std::pair<std::int16_t, double>>& items) {
  NDC.clear();
  NDC.NDCCNS = key;
  NDC.COMPANIA = test::orders::kCompany;
  NDC.CLASE = "P";
  NDC.N_NOTA = number;
  NDC.CLASENOTA = "C";
  NDC.IDTERCERO = "P1";
  NDC.FECHA = test::orders::march(7);
  NDC.ANO = "2031";
  NDC.MES = "03";
  double total = 0;
  for (const auto& entry : items) total += entry.second;
  NDC.VALORT = total;
  NDC.CNSFCT = commitment;
  ASSERT_EQ(NDC.add(), 0);
  for (const auto& [item, value] : items) {
    NDCH.clear();
    NDCH.NDCCNS = key;
    NDCH.CNSFCT = commitment;
    NDCH.N_CUOTA = item;
    NDCH.N_FACTURA = invoice;
    NDCH.VALOR = value;
    NDCH.IMPUTACION = "NOTACR";
    NDCH.MONEDA = "COP";
    ASSERT_EQ(NDCH.add(), 0);
  }
}

// A note of P1 applied to a commitment of its own whose items it paid in full.
inline void addAppliedNote(const std::string& key, const std::string& number,
                           const std::vector<double>& values) {
  const std::string commitment = "K-" + key;
  FCT.clear();
  FCT.CNSFCT = commitment;
  FCT.COMPANIA = test::orders::kCompany;
  FCT.CLASE = "P";
  FCT.IDTERCERO = "P1";
  FCT.N_FACTURA = "FV-" + number;
  double total = 0;
  for (double v : values) total += v;
  FCT.VR_TOTAL = total;
  FCT.ACUM_PAG = total;
  ASSERT_EQ(FCT.add(), 0);
  std::vector<std::pair<std::int16_t, double>> items;
  for (double v : values) {
    items.emplace_back(static_cast<std::int16_t>(items.size() + 1), v);
    FCTI.clear();
    FCTI.CNSFCT = commitment;
    FCTI.N_CUOTA = items.back().first;
    FCTI.IMPUTACION = "SERVICIOS";
    FCTI.VR_TOTAL = v;
    FCTI.ACUM_PAG = v;
    FCTI.DB_CR = "DB";
    ASSERT_EQ(FCTI.add(), 0);
  }
  addNoteOn(key, number, commitment, "FV-" + number, items);
}

// Every live note with a line not posted yet, posted.
inline void postNotes() {
  GLO::COMPROBANTE = "ND";
  posting::NoteQueue notes;
  ASSERT_EQ(WQBS.sql("SELECT NDCCNS, N_NOTA, IDTERCERO FROM NDC WHERE ESTADO <> 'A' AND NDCCNS "
                     "IN (SELECT NDCCNS FROM NDCH WHERE MCPCNS = '')"),
            0);
  while (WQBS.next() == 0) {
    notes.clear();
    notes.NDCCNS = WQBS.C1.clip();
    notes.N_NOTA = WQBS.C2.clip();
    notes.IDTERCERO = WQBS.C3.clip();
    notes.add();
  }
  posting::PostingListener quiet;
  posting::RunNotePosting("C", notes, quiet);
}

// A paid order whose lines made their bank movement when it was authorized, posted.
inline void addPostedOrder(const std::string& key, const std::string& number,
                           const std::vector<test::orders::Line>& lines,
                           const char* directAnnulment = "1") {
  std::vector<test::orders::Line> authorized = lines;
  for (test::orders::Line& l : authorized) l.state = "1";
  test::orders::addOrder(key, number, "P1", authorized);
  CIG.clear();
  CIG.CNSCIG = key;
  ASSERT_EQ(CIG.get(CIG.CIGLLAVE0), 0);
  CIG.IND_ANULADIRECTA = directAnnulment;
  ASSERT_EQ(CIG.put(), 0);
  // The items the order paid carry it and its amounts.
  const std::string paidItems =
      " WHERE CNSFCT IN (SELECT CNSFCT FROM CIGD WHERE CNSCIG = '" + key + "')";
  ASSERT_EQ(WDUM.sql("UPDATE FCTI SET ACUM_PAG = VR_TOTAL, DB_CR = 'DB', CNSCIG = '" + key + "'" +
                     paidItems),
            0);
  ASSERT_EQ(WDUM.sql("UPDATE FCT SET ACUM_PAG = (SELECT SUM(FCTI.ACUM_PAG) FROM FCTI WHERE "
                     "FCTI.CNSFCT = FCT.CNSFCT), VR_TOTAL = (SELECT SUM(FCTI.VR_TOTAL) FROM FCTI "
                     "WHERE FCTI.CNSFCT = FCT.CNSFCT)" +
                     paidItems),
            0);
  FPF.clear();
  FPF.FORMAPAGO = "TRANSF";
  ASSERT_EQ(FPF.get(FPF.FPFLLAVE), 0);
  ASSERT_EQ(plimo::CREAR_MBC("1", 0, kerv::orders::movementKeys()), 0);
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '2' WHERE CNSCIG = '" + key + "'"), 0);
  GLO::COMPROBANTE = "CE";
  posting::OrderQueue orders;
  orders.clear();
  orders.COMPANIA = test::orders::kCompany;
  orders.CNSCIG = key;
  orders.N_CBTE = "CB-" + number;
  orders.N_ORDEN = number;
  orders.IDTERCERO = "P1";
  orders.ESTADO = "N";
  orders.FECHA = test::orders::march(10);
  orders.add();
  posting::PostingListener quiet;
  posting::RunOrderPosting(posting::kPostingMode, orders, quiet);
  ASSERT_EQ(orders.records(), 1u) << "the order is posted";
}

inline double number(const std::string& statement) {
  EXPECT_EQ(WDUM.sql(statement), 0) << statement << " " << data::lastError().driverMessage;
  if (WDUM.next() != 0) return 0;
  return std::atof(WDUM.C1.clip().c_str());
}

// The paid amounts left on the items and commitments the order paid.
inline double paidBy(const std::string& key) {
  return number(
             "SELECT SUM(ACUM_PAG) FROM FCTI WHERE CNSFCT IN (SELECT CNSFCT FROM CIGD WHERE "
             "CNSCIG = '" +
             key + "')") +
         number(
             "SELECT SUM(ACUM_PAG) FROM FCT WHERE CNSFCT IN (SELECT CNSFCT FROM CIGD WHERE "
             "CNSCIG = '" +
             key + "')");
}

// Account balances, by account and dimensions over every period, that are not 0.
inline double balancesLeft() {
  return number(
      "SELECT COUNT(*) FROM (SELECT CUENTA FROM SAC GROUP BY CUENTA, IDTERCERO, UBICACION, CCOSTO, "
      "AREA, DPTO, GRUPO, SUBGRUPO, PRODUCTO, SECCION, SUCURSAL, PROYECTO HAVING "
      "ABS(SUM(DEBITOS) - SUM(CREDITOS)) > 0.005) X");
}

// Bank balances, by account over every month, that are not 0.
inline double bankBalancesLeft() {
  return number(
      "SELECT COUNT(*) FROM (SELECT CTA_BCO FROM SBC GROUP BY BANCO, SUCURSAL, CTA_BCO HAVING "
      "ABS(SUM(DEBITOS) - SUM(CREDITOS)) > 0.005) X");
}

}  // namespace kerv::test::annulment
