// Numbers in texts: plain decimal with a point, exact, and the same under any process locale.
#include "platform/types/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "outside/zunel/records_orders.h"
#include "platform/data/field_value.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/value.h"

namespace kerv {
namespace {

TEST(NumberTexts, WriteThePlainDecimalThatReadsBackExactly) {
  // Large and tiny values must come out without an exponent, 1e21 as a 1 with 21 zeros, and with
  // no more digits than needed: 0.1 stays "0.1".
  const struct {
    double value;
    const char* text;
  } cases[] = {{600000, "600000"},
               {1000000, "1000000"},
               {1e15, "1000000000000000"},
               {1e21, "1000000000000000000000"},
               {410000.55, "410000.55"},
               {0.1, "0.1"},
               {1e-7, "0.0000001"},
               {-2.5, "-2.5"},
               {0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(exactText(c.value), c.text);
    // The comparison is exact on purpose: a text that lost even the last bit of the double would
    // fail here.
    EXPECT_EQ(parseNumber(exactText(c.value)), c.value);
  }
  EXPECT_EQ(exactText(0.1 + 0.2), "0.30000000000000004");  // exact, unlike toText
  EXPECT_EQ(fixedText(2.5, 2), "2.50");
  // With no decimals the value is rounded, not cut: .891 carries 1234567 up to 1234568.
  EXPECT_EQ(fixedText(1234567.891, 0), "1234568");
}

TEST(NumberTexts, ReadOnlyAWholeNumber) {
  // Exponents, blanks around the number and a leading plus are accepted.
  EXPECT_EQ(parseNumber("6e+05"), 600000);
  EXPECT_EQ(parseNumber(" +12.5 "), 12.5);
  EXPECT_EQ(parseNumber("-0.25"), -0.25);
  // Trailing letters, a decimal comma, two signs, the names of special values and a number too
  // large for a double are refused as a whole, not read up to the first bad character.
  for (const char* bad : {"", " ", "12abc", "1,5", "+-1", "inf", "nan", "1e999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseNumber(bad));
  }
  EXPECT_EQ(parseInteger(" 42 "), 42);
  EXPECT_FALSE(parseInteger("4.2"));
}

// A desktop session sets the process locale to the user's: a Colombian user's decimal point
// is a comma. No text the system writes or reads may change with it.
class CommaDecimalLocale : public testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns null for a locale that is not installed. Without this check the tests
    // would run with a decimal point and prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "es_CO.UTF-8"), nullptr)
        << "the locale es_CO.UTF-8 is not installed (scripts/deps.sh installs locales-all)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  // The locale belongs to the whole process, so it is set back for the tests that run after this
  // one.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaDecimalLocale, TextFunctionsAndPicturesKeepThePoint) {
  EXPECT_DOUBLE_EQ(val("410000.55"), 410000.55);
  EXPECT_EQ(toText(410000.55), "410000.55");
  EXPECT_EQ(exactText(410000.55), "410000.55");
  EXPECT_EQ(fixedText(410000.5, 2), "410000.50");
  EXPECT_EQ(parseNumber("410000.55"), 410000.55);
  EXPECT_EQ(format(410000.55, "@n17.2"), "       410,000.55");
  // The backquote picture swaps the two marks, so here a comma is right because the picture asks
  // for it, not the locale.
  EXPECT_EQ(format(410000.55, "@n-17.`2"), "       410.000,55");
  EXPECT_DOUBLE_EQ(deformat("410,000.55", "@n17.2"), 410000.55);
  EXPECT_DOUBLE_EQ(deformat("410.000,55", "@n-17.`2"), 410000.55);
  EXPECT_EQ(format(std::string_view("410000.55"), "@n17.2"), "       410,000.55");
  EXPECT_EQ(deformatText("410,000.55", "@n17.2"), "410000.55");
}

TEST_F(CommaDecimalLocale, WindowValuesAndDatabaseValuesKeepThePoint) {
  EXPECT_EQ(ui::VarRef::textOf(ui::Value(410000.55)), "410000.55");
  EXPECT_EQ(ui::showValue(ui::Value(410000.55), ""), "410000.55");
  // std::get throws unless the value read is a double, so this also checks its type.
  EXPECT_EQ(std::get<double>(ui::readValue("410,000.55", "@n17.2", true)), 410000.55);

  zunel::CIG_Record order;
  // The definition is found by column name and leads to the VALOR member of the record passed with
  // it, so setField below changes order.VALOR.
  const data::FieldDef& value = *zunel::CIG_Record::def().field("VALOR");
  order.VALOR = 410000.55;
  EXPECT_EQ(data::fieldParam(value, &order), "410000.55");
  data::setField(value, &order, "600000.25", false);
  EXPECT_EQ(order.VALOR, 600000.25);
}

}  // namespace
}  // namespace kerv
