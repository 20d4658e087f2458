/*
 * Pins the behaviour of fixed-width text, bounded text and the free text functions by comparing
 * their results with literal values. The type tests assign an input, often one too long or too
 * short, and read it back with str(), which keeps the padding, or clip(), which drops it. The
 * function tests pass literals and check the returned text, position or number. No state passes
 * from one test to another.
 */
#include "platform/types/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/types/textfuncs.h"

namespace kerv {
namespace {

TEST(Texts, FixedTextsTruncateAndPad) {
  Text<5> t = "abcdefg";
  EXPECT_EQ(t.str(), "abcde");
  t = "ab";
  EXPECT_EQ(t.str(), "ab   ");
  EXPECT_EQ(t.clip(), "ab");
  t.clear();
  EXPECT_TRUE(t.blank());
  EXPECT_EQ(t.view().size(), 5u);
}

TEST(Texts, CTextHoldsOneLessThanItsSize) {
  CText<5> c = "abcdefg";
  EXPECT_EQ(c.str(), "abcd");
  // The explicit length carries the zero byte and "cd" into the std::string; the assignment stops
  // at that zero, so "ab" is left.
  c = std::string("ab\0cd", 5);
  EXPECT_EQ(c.str(), "ab");
  EXPECT_EQ(CText<5>::capacity, 4u);
}

TEST(Texts, ComparisonIgnoresTrailingBlanksOnly) {
  const Text<8> a = "abc";
  const Text<4> b = "abc ";
  const CText<10> c = "abc  ";
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == c);
  EXPECT_TRUE(c == a);
  EXPECT_TRUE(a == "abc");
  EXPECT_TRUE(a == std::string("abc   "));
  EXPECT_FALSE(a == " abc");
  EXPECT_FALSE(a == "ABC");
  EXPECT_TRUE(a < "abd");
  EXPECT_TRUE(b < Text<8>("abcd"));
  // A text of blanks alone equals an empty one, whatever the widths or types.
  EXPECT_TRUE(Text<3>() == "");
  EXPECT_TRUE(CText<3>() == Text<2>());
}

TEST(Texts, AssignmentBetweenWidthsTruncates) {
  const Text<8> wide = "abcdefgh";
  const Text<3> narrow = wide;
  EXPECT_EQ(narrow.str(), "abc");
  CText<4> c;
  c = wide;
  EXPECT_EQ(c.str(), "abc");
}

// The suite's files held one byte per character: widths count characters, and a cut never
// splits one (a name of 60 characters with accents fits a text of 60 whole).
TEST(Texts, WidthsCountCharactersAndNeverCutOneInTwo) {
  // The five accented letters take two bytes each in UTF-8, so 60 characters are 65 bytes and a
  // width counted in bytes would cut the name.
  const std::string name = "Compañía Agropecuaria Los Ñandúes del Piedemonte Llanero S.Ñ";
  ASSERT_EQ(utf8Length(name), 60u);
  const Text<60> whole = name;
  EXPECT_EQ(whole.clip(), name);
  const CText<61> cWhole = name;
  EXPECT_EQ(cWhole.str(), name);

  const Text<59> cut = name;  // the last character goes, whole
  // The last character is a two-byte Ñ, so dropping one character shortens the string by two
  // bytes.
  EXPECT_EQ(cut.clip(), name.substr(0, name.size() - 2));
  const CText<60> cCut = name;
  EXPECT_EQ(cCut.str(), name.substr(0, name.size() - 2));

  Text<6> padded = "Año";  // three characters and three blanks
  EXPECT_EQ(padded.str(), "Año   ");
  EXPECT_EQ(utf8Length(padded.view()), 6u);
  padded = "€uros y más";  // a three-byte character
  EXPECT_EQ(padded.str(), "€uros ");
  padded.clear();
  EXPECT_EQ(padded.str(), "      ");

  EXPECT_EQ(utf8Prefix("ÑÑÑ", 2), "ÑÑ");
  const std::string stray = std::string(1, '\x80') + "ab";  // a character of its own
  EXPECT_EQ(utf8Prefix(stray, 2), stray.substr(0, 2));
  EXPECT_EQ(left("Ñu", 4), "Ñu  ");
  EXPECT_EQ(right("Ñu", 4), "  Ñu");
  EXPECT_EQ(center("ñá", 4), " ñá ");
  EXPECT_EQ(left("Peñalosa", 3), "Peñ");
}

TEST(TextFunctions, CaseCoversAccentedLetters) {
  EXPECT_EQ(upper("Razón Social ñ 1"), "RAZÓN SOCIAL Ñ 1");
  // × lies among the accented capitals in Unicode but has no lower case; shifting it by 32 as if
  // it were a letter would give ÷.
  EXPECT_EQ(lower("PERÍODO Ñ×"), "período ñ×");
}

TEST(TextFunctions, Justification) {
  EXPECT_EQ(left("  ab  "), "ab    ");
  EXPECT_EQ(left("  ab", 3), "ab ");
  EXPECT_EQ(right("ab  "), "  ab");
  EXPECT_EQ(right("ab", 5), "   ab");
  // The leading blank is stripped first; "ab" then leaves five blanks, two before it and the odd
  // one after.
  EXPECT_EQ(center(" ab", 7), "  ab   ");
  EXPECT_EQ(center("abcdef", 4), "abcd");
}

TEST(TextFunctions, SubstringsAreOneBased) {
  EXPECT_EQ(sub("abcdef", 2, 3), "bcd");
  EXPECT_EQ(sub("abcdef", 5, 10), "ef");
  // A negative start counts from the end: -2 in six characters is position 5.
  EXPECT_EQ(sub("abcdef", -2, 2), "ef");
  EXPECT_EQ(sub("abcdef", 7, 1), "");
  // Position 0 lies before the text and uses up one of the two characters asked for, leaving "a".
  EXPECT_EQ(sub("abcdef", 0, 2), "a");
  EXPECT_EQ(sub("abcdef", 2, 0), "");
}

TEST(TextFunctions, InstringFindsPositionsAndSteps) {
  EXPECT_EQ(instring("OLE", "Word OLE"), 6u);
  EXPECT_EQ(instring("x", "abc"), 0u);
  EXPECT_EQ(instring("a", "abca", 1, 2), 4u);
  // With step 3 the places tried are 1, 4 and 7; "DEF" is at 4, the second try, and the result is
  // that count. "CDE" at 3 is passed over.
  EXPECT_EQ(instring("DEF", "ABCDEFGHI", 3, 1), 2u);
  EXPECT_EQ(instring("CDE", "ABCDEFGHI", 3, 1), 0u);
  EXPECT_EQ(instring("", "abc"), 0u);
}

TEST(TextFunctions, AllRepeatsToLength) {
  EXPECT_EQ(all("-", 4), "----");
  EXPECT_EQ(all("ab", 5), "ababa");
  EXPECT_EQ(all("", 3), "");
}

TEST(TextFunctions, NumericAndVal) {
  EXPECT_TRUE(numeric(" 12.5 "));
  EXPECT_TRUE(numeric("-3"));
  EXPECT_FALSE(numeric(""));
  EXPECT_FALSE(numeric("1.2.3"));
  EXPECT_FALSE(numeric("12a"));
  EXPECT_FALSE(numeric("-"));
  EXPECT_DOUBLE_EQ(val("  12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(val("-7"), -7);
  EXPECT_DOUBLE_EQ(val("abc"), 0);
  EXPECT_DOUBLE_EQ(val(""), 0);
}

TEST(TextFunctions, RealsShowWithoutTrailingZerosOrExponent) {
  EXPECT_EQ(toText(1500), "1500");
  EXPECT_EQ(toText(12.5), "12.5");
  EXPECT_EQ(toText(-0.25), "-0.25");
  // The sum is 0.30000000000000004 as a double, so the text must be rounded to fewer digits than
  // the value holds.
  EXPECT_EQ(toText(0.1 + 0.2), "0.3");
  EXPECT_EQ(toText(0), "0");
  EXPECT_EQ(toText(-0.0), "0");
  EXPECT_EQ(toText(1e15), "1000000000000000");
  EXPECT_EQ(toText(123456789.12), "123456789.12");
}

}  // namespace
}  // namespace kerv
