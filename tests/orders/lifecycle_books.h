/*
 * Seeds rows straight into the tables through the global zunel records and reads results back
 * through the shared statement WDUM, so a test can set up paid amounts and then compare them after
 * a run. The schema must be created from lifecycleTables() before any helper is called. Each
 * seeding helper clears the record buffer first, so nothing from an earlier row leaks into the
 * next. Their assertions leave only the helper itself: the calling test goes on with the failure
 * recorded.
 */
#pragma once
// The books of the reversal and global-order tests: the authorization books with commitments
// and their items, imputations, financial notes applied by orders, the payment register and
// system variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/orders/authorization_books.h"

namespace kerv::test::lifecycle {

using namespace zunel;
using namespace kerv::test::authorization;

inline std::vector<const data::TableDef*> lifecycleTables() {
  std::vector<const data::TableDef*> tables = authorizationTables();
  for (const data::TableDef* def :
       {&CIGN_Record::def(), &CIGT_Record::def(), &CHQT_Record::def(), &FCTI_Record::def(),
        &NDC_Record::def(), &NDCH_Record::def(), &BCO_Record::def()}) {
    tables.push_back(def);
  }
  return tables;
}

// The old row is deleted first, so a test may set the same variable again without a duplicate.
inline void setting(const char* id, const char* value) {
  ASSERT_EQ(WDUM.sql(std::string("DELETE FROM VSV WHERE IDVARIABLE = '") + id + "'"), 0);
  VSV.clear();
  VSV.IDVARIABLE = id;
  VSV.TP_VARIABLE = "Numerica";
  VSV.DATO = value;
  VSV.DATO_DF = value;
  ASSERT_EQ(VSV.add(), 0);
}

struct Item {
  short number = 1;
  double total = 0;
  double paid = 0;
  const char* nature = "DB";
  const char* note = "";  // "R": a retention item
};

// A commitment and its items; VR_TOTAL the signed sum, ACUM_PAG that of the paid amounts.
inline void commitment(const std::string& key, const std::vector<Item>& items) {
  double total = 0;
  double paid = 0;
  for (const Item& i : items) {
    FCTI.clear();
    FCTI.CNSFCT = key;
    FCTI.N_CUOTA = i.number;
    FCTI.VR_TOTAL = i.total;
    FCTI.ACUM_PAG = i.paid;
    FCTI.DB_CR = i.nature;
    FCTI.N_NOTA = i.note;
    ASSERT_EQ(FCTI.add(), 0);
    // Anything but "DB" is subtracted: a DB item of 100 and a CR item of 30 give the commitment a
    // total of 70.
    const double sign = std::string(i.nature) == "DB" ? 1 : -1;
    total += sign * i.total;
    paid += sign * i.paid;
  }
  FCT.clear();
  FCT.CNSFCT = key;
  FCT.COMPANIA = kCompany;
  FCT.VR_FACTURA = total;
  FCT.VR_TOTAL = total;
  FCT.ACUM_PAG = paid;
  FCT.MONEDA = "COP";
  ASSERT_EQ(FCT.add(), 0);
}

// Writes the CIGH row alone. The paid amounts of the commitment are not raised, so the caller must
// seed them with this value already included.
inline void imputation(const std::string& order, const std::string& commitmentKey, short item,
                       double value, const std::string& note = "", short noteItem = 0) {
  CIGH.clear();
  CIGH.CNSCIG = order;
  CIGH.CNSFCT = commitmentKey;
  CIGH.N_CUOTA = item;
  CIGH.VALOR = value;
  CIGH.NDCCNS = note;
  CIGH.N_CUOTANDC = noteItem;
  ASSERT_EQ(CIGH.add(), 0);
}

// A note of one item applied by the order for `applied`.
inline void appliedNote(const std::string& note, const std::string& order, double applied,
                        const std::string& commitmentKey = "X-F1") {
  NDC.clear();
  NDC.NDCCNS = note;
  NDC.COMPANIA = kCompany;
  // Total and paid amount are equal, so the note starts fully applied.
  NDC.VALORT = applied;
  NDC.ACUMPAG = applied;
  ASSERT_EQ(NDC.add(), 0);
  NDCH.clear();
  NDCH.NDCCNS = note;
  NDCH.CNSFCT = commitmentKey;
  NDCH.N_CUOTA = 1;
  NDCH.ACUMPAG = applied;
  NDCH.CNSCIG = order;
  NDCH.IND_APL = "1";
  ASSERT_EQ(NDCH.add(), 0);
}

// Only EXPECT works here, since ASSERT needs a function returning void. After a failed statement
// the read still goes on, and stod throws if the column holds text that is no number.
inline double number(const std::string& statement) {
  EXPECT_EQ(WDUM.sql(statement), 0) << statement;
  EXPECT_EQ(WDUM.next(), 0);
  return std::stod(WDUM.C1.clip().empty() ? "0" : WDUM.C1.clip());
}

inline std::string text(const std::string& statement) {
  EXPECT_EQ(WDUM.sql(statement), 0) << statement;
  if (WDUM.next() != 0) return "<none>";
  return WDUM.C1.clip();
}

inline double itemPaid(const std::string& commitmentKey, int item) {
  return number("SELECT ACUM_PAG FROM FCTI WHERE CNSFCT = '" + commitmentKey +
                "' AND N_CUOTA = " + std::to_string(item));
}
inline double commitmentPaid(const std::string& commitmentKey) {
  return number("SELECT ACUM_PAG FROM FCT WHERE CNSFCT = '" + commitmentKey + "'");
}
inline std::string orderState(const std::string& order) {
  return text("SELECT ESTADO FROM CIG WHERE CNSCIG = '" + order + "'");
}

}  // namespace kerv::test::lifecycle
