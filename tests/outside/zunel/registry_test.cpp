#include "outside/zunel/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "outside/zunel/records.h"

namespace {

bool registered(const std::string& name) {
  const auto& names = zunel::sharedTableNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ZunelRegistry, RegistrationListHoldsItsNamesOnce) {
  const auto& names = zunel::sharedTableNames();
  EXPECT_EQ(names.size(), 390u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_EQ(names.front(), "ACC");
  EXPECT_EQ(names.back(), "WQBS");
  for (const char* name : {"CIG", "MCH", "RRU", "VSV", "WDUM", "VSVV"}) {
    EXPECT_TRUE(registered(name)) << name;
  }
  EXPECT_FALSE(registered("TEVC"));
}

TEST(ZunelRegistry, EveryDeclaredTableButTevcIsRegistered) {
  for (const auto* def : zunel::declaredTables()) {
    // TEVC is opened by procedures but missing from the list; the VK tables are the system
    // library's own, PLSEL the accounting-functions library's.
    const bool own = def->name == "TEVC" || def->name == "PLSEL" || def->name.rfind("VK", 0) == 0;
    EXPECT_EQ(registered(def->name), !own) << def->name;
  }
}

TEST(ZunelRegistry, ProcessLogIsATextFileNotAnSqlTable) {
  const auto* log = zunel::findTable("RRU");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(zunel::textFileTables(), std::vector<const kerv::data::TableDef*>{log});
  const auto& sql = zunel::declaredTables();
  EXPECT_EQ(std::find(sql.begin(), sql.end(), log), sql.end());
  EXPECT_EQ(sql.size(), 80u);  // the 75 shared tables, the system library's four, PLSEL
}

TEST(ZunelRegistry, FindsTablesByNameInAnyCase) {
  ASSERT_NE(zunel::findTable("CIGD"), nullptr);
  EXPECT_EQ(zunel::findTable("CIGD")->name, "CIGD");
  EXPECT_EQ(zunel::findTable("cigd"), zunel::findTable("CIGD"));
  EXPECT_EQ(zunel::findTable("CIG"), &zunel::CIG_Record::def());
  EXPECT_EQ(zunel::findTable("ACC"), nullptr);  // registered, but declared by no one here
}

}  // namespace
