/*
 * Checks how an item's dimensions are named, stored, described and linked. A dimension's name is
 * first turned into a row number, and that number selects the item's field for reading and
 * writing, which needs no database. The other half runs on tables filled for two companies, to
 * show that descriptions, rules and child links are read for the company in GLO::CIAUSR only.
 */
#include "deferred/item_dimensions.h"

#include <gtest/gtest.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

using deferred::DimensionRowOf;

TEST(ItemDimensionsTest, RowsAnswerToTheirNamesInAnyCase) {
  struct Case {
    const char* name;
    int row;
  };
  // Case and trailing blanks do not count, but the name must otherwise match in full: DPTO is not
  // Depto. Unknown and empty names give -1.
  for (const Case& c :
       {Case{"Ccosto", 0}, Case{"CCOSTO  ", 0}, Case{"proyecto", 1}, Case{"Depto", 4},
        Case{"DPTO", -1}, Case{"subgrupo", 9}, Case{"DIVISION", -1}, Case{"", -1}}) {
    EXPECT_EQ(DimensionRowOf(c.name), c.row) << c.name;
  }
}

TEST(ItemDimensionsTest, ValuesGoToTheItemsFieldsTheProjectPadded) {
  zunel::DFRI_Record item{};
  deferred::SetDimensionValue(item, DimensionRowOf("Proyecto"), "P01");
  deferred::SetDimensionValue(item, DimensionRowOf("Seccion"), "S1  ");
  // The project is stored filled with blanks to 20 characters, three of text and 17 of padding, so
  // view() is compared here where clip() would hide them. DimensionValue returns both fields
  // trimmed.
  EXPECT_EQ(item.PROYECTO.view(), "P01" + std::string(17, ' '));
  EXPECT_EQ(item.SECCION.clip(), "S1");
  EXPECT_EQ(deferred::DimensionValue(item, DimensionRowOf("Proyecto")), "P01");
  EXPECT_EQ(deferred::DimensionValue(item, DimensionRowOf("Seccion")), "S1");
}

class ItemDimensionValuesTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DTS_Record, zunel::DTX_Record, zunel::TRC_Record, zunel::DTUP_Record,
                 zunel::CPDR_Record, zunel::IPFR_Record>();
    GLO::CIAUSR = "01";
    zunel::DTS.clear();
    zunel::DTS.INDICE = "PROYECTO";
    zunel::DTS.CODIGO = "P01";
    // Longer than 35 characters on purpose, so that the test can see where the description is cut.
    zunel::DTS.DESCRIPCION = "Apertura de la tienda norte en la ciudad de Bogotá";
    ASSERT_EQ(zunel::DTS.add(), 0);
    // Both companies get a cost centre and a link under the same project P01, each with its own
    // code, so reading the wrong company's rows changes the result.
    for (const char* company : {"01", "02"}) {
      zunel::DTX.clear();
      zunel::DTX.INDICE = "CCOSTO";
      zunel::DTX.CODIGO = company[1] == '1' ? "ADM" : "OTRA";
      zunel::DTX.COMPANIA = company;
      zunel::DTX.DESCRIPCION = "Administración";
      ASSERT_EQ(zunel::DTX.add(), 0);
      zunel::DTUP.clear();
      zunel::DTUP.COMPANIA = company;
      zunel::DTUP.INDICEPAPA = "PROYECTO";
      zunel::DTUP.CODIGOPAPA = "P01";
      zunel::DTUP.INDICEHIJO = "CCOSTO";
      zunel::DTUP.CODIGOHIJO = company[1] == '1' ? "ADM" : "OTRA";
      ASSERT_EQ(zunel::DTUP.add(), 0);
    }
    // Only PROYECTO gets a TRC row, which is what makes it hierarchical in the test below.
    zunel::TRC.clear();
    zunel::TRC.COMPANIA = "01";
    zunel::TRC.INDICE = "PROYECTO";
    zunel::TRC.INDJERARQUIA = "1";
    ASSERT_EQ(zunel::TRC.add(), 0);
    rule("01", "GASTO", "CCOSTO");
    rule("01", "GASTO", "Proyecto");
    rule("02", "GASTO", "AREA");
  }
  // Writes the same rule to IPFR and CPDR, under IMPUTACION in one and CONCEPTO in the other, so
  // that one set of expectations serves both rule tables.
  static void rule(const char* company, const char* code, const char* index) {
    zunel::IPFR.clear();
    zunel::IPFR.COMPANIA = company;
    zunel::IPFR.IMPUTACION = code;
    zunel::IPFR.INDICE = index;
    ASSERT_EQ(zunel::IPFR.add(), 0);
    zunel::CPDR.clear();
    zunel::CPDR.COMPANIA = company;
    zunel::CPDR.CONCEPTO = code;
    zunel::CPDR.INDICE = index;
    ASSERT_EQ(zunel::CPDR.add(), 0);
  }
};

TEST_P(ItemDimensionValuesTest, DescribesAValueFromItsList) {
  // The last argument chooses the list: false finds the project in DTS, true finds the cost centre
  // in DTX, where the company has to match as well. A code missing from the chosen list gives an
  // empty text.
  EXPECT_EQ(deferred::DimensionDescription("PROYECTO", "P01", false),
            "Apertura de la tienda norte en la c");  // 35 characters
  EXPECT_EQ(deferred::DimensionDescription("CCOSTO", "ADM", true), "Administración");
  EXPECT_EQ(deferred::DimensionDescription("CCOSTO", "OTRA", true), "");  // another company's
  EXPECT_EQ(deferred::DimensionDescription("CCOSTO", "ADM", false), "");  // not shared
  // An empty code is refused, and the DTS record is left blank, so no value from the earlier
  // lookup remains in it.
  EXPECT_FALSE(deferred::ReadDimensionValue("PROYECTO", "", false));
  EXPECT_TRUE(zunel::DTS.CODIGO.blank());
}

TEST_P(ItemDimensionValuesTest, ReadsTheRulesAndChildrenOfTheCompany) {
  for (deferred::RuleTable table :
       {deferred::RuleTable::ConceptRules, deferred::RuleTable::ImputationRules}) {
    std::vector<deferred::DimensionRule> rules;
    ASSERT_EQ(deferred::ReadDimensionRules(table, "GASTO", rules), 0);
    ASSERT_EQ(rules.size(), 2u);
    // Adding the two rows, 0 for CCOSTO and 1 for Proyecto, gives the same sum whichever rule is
    // read first.
    EXPECT_EQ(DimensionRowOf(rules[0].index) + DimensionRowOf(rules[1].index), 0 + 1);
    // The quotes are taken as part of the code, so nothing matches. The vector still holds two
    // rules from the call before, so this also shows that it is emptied.
    ASSERT_EQ(deferred::ReadDimensionRules(table, "x' OR '1'='1", rules), 0);
    EXPECT_TRUE(rules.empty());
  }
  EXPECT_TRUE(deferred::IsHierarchical("PROYECTO"));
  EXPECT_FALSE(deferred::IsHierarchical("CCOSTO"));  // no TRC row
  std::vector<deferred::ChildDimension> children;
  ASSERT_EQ(deferred::ReadChildDimensions("PROYECTO", "P01", children), 0);
  ASSERT_EQ(children.size(), 1u);  // the other company's link is not read
  EXPECT_EQ(children[0].index, "CCOSTO");
  EXPECT_EQ(children[0].code, "ADM");
}

KERV_DB_TEST_SUITE(ItemDimensionValuesTest);

}  // namespace
