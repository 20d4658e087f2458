// The fixed-width records: positions, Windows-1252 texts cut after conversion, digit fields
// that refuse what they cannot hold, and the check of a record against its layout.
#include "payments/bankfiles/record_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kerv::payments {
namespace {

using enum FieldKind;

// The first number is a 1-based position, the second a width; the five fields cover 1 to 20
// without a gap. In the substr() checks the offset is one less, so VALOR at 8 is read from 7.
const RecordLayout kSample{"SMP",
                           20,
                           {{1, 1, "TIPO", Fixed, "6"},
                            {2, 6, "NOMBRE", Text, ""},
                            {8, 5, "VALOR", Digits, ""},
                            {13, 6, "NOTA", RightText, ""},
                            {19, 2, "FIN", Fixed, ""}}};

TEST(RecordLayout, FillsEachFieldInItsPlaceAndWidth) {
  FixedRecord r(kSample);
  // Before any set(), fixed fields hold their value, digits are zeros and texts blanks.
  EXPECT_EQ(r.bytes(), "6      00000        ");
  r.set("NOMBRE", "Ana").set("VALOR", std::int64_t{42}).set("NOTA", "ab");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.bytes(), "6Ana   00042    ab  ");
  EXPECT_EQ(kSample.check(r.bytes()), "");
}

TEST(RecordLayout, TextsAreWindows1252CutAfterConversion) {
  FixedRecord r(kSample);
  r.set("NOMBRE", "Núñez Peña");  // ten characters, fourteen UTF-8 bytes
  EXPECT_EQ(r.bytes().substr(1, 6),
            "N\xFA\xF1"
            "ez ");
  // € and Œ have codes of their own, 80 and 8C; Ł has none, and the check is that the record keeps
  // its 20 bytes.
  r.set("NOMBRE", "€ŒŁ");  // in the code page, and transliterated
  EXPECT_EQ(r.bytes().size(), 20u);
  EXPECT_EQ(r.bytes().substr(1, 2), "\x80\x8C");
}

TEST(RecordLayout, DigitFieldsTakeDisplayFormsAndRefuseTheRest) {
  // Dots and dashes are dropped, and leading zeros do not count: 0000012 has seven digits yet fits
  // five places, while 123456 has six that matter and is refused.
  struct Case {
    const char* value;
    const char* field;  // "" refused
  } cases[] = {{"1.234-5", "12345"}, {" 12 ", "00012"}, {"", "00000"},
               {"0000012", "00012"}, {"123456", ""},    {"12A", ""}};
  for (const Case& c : cases) {
    FixedRecord r(kSample);
    r.set("VALOR", c.value);
    if (*c.field) {
      EXPECT_TRUE(r.ok()) << c.value;
      EXPECT_EQ(r.bytes().substr(7, 5), c.field) << c.value;
    } else {
      EXPECT_FALSE(r.ok()) << c.value;
      EXPECT_NE(r.error().find("SMP:VALOR"), std::string::npos) << r.error();
    }
  }
  FixedRecord negative(kSample);
  negative.set("VALOR", std::int64_t{-1});
  EXPECT_FALSE(negative.ok());
}

TEST(RecordLayout, RoundsHalfAwayFromZero) {
  EXPECT_EQ(wholeUnits(1234567.4), 1234567);
  EXPECT_EQ(wholeUnits(1234567.6), 1234568);
  EXPECT_EQ(wholeUnits(1334.5), 1335);
  EXPECT_EQ(cents(150000.75), 15000075);
  // 100.40 and 200.30 have no exact binary form, so their sum must be rounded to the cent, not
  // cut.
  EXPECT_EQ(cents(100.40 + 200.30), 30070);
}

TEST(RecordLayout, ChecksRecordsAndRefusesLayoutsThatDoNotCoverTheRecord) {
  // Refused in turn for a wrong length, a wrong fixed value and a letter in a digit field. The
  // layouts after them leave uncovered position 3, then positions 3 to 5.
  EXPECT_NE(kSample.check("6Ana"), "");
  EXPECT_NE(kSample.check("7Ana   00042    ab  "), "");
  EXPECT_NE(kSample.check("6Ana   0004x    ab  "), "");
  EXPECT_THROW(RecordLayout("BAD", 5, {{1, 2, "A", Text, ""}, {4, 2, "B", Text, ""}}),
               std::logic_error);
  EXPECT_THROW(RecordLayout("BAD", 5, {{1, 2, "A", Text, ""}}), std::logic_error);
}

}  // namespace
}  // namespace kerv::payments
