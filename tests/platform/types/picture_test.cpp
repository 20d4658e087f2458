/*
 * Checks how pictures, short format codes such as @n17.2 or @d6., turn numbers, dates, times and
 * texts into shown text and back. Tables of cases run through format and then feed the shown text
 * to deformat, so one row covers both directions. The plain tests add what tables don't: typed
 * input, blanks, invalid text and patterns. Dates and times are plain numbers, so the letter after
 * the @ decides what a value means.
 */
#include "platform/types/picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/types/date.h"

namespace kerv {
namespace {

// A value, the picture, the text it shows as, and the value that text reads back as.
struct NumberCase {
  double value;
  const char* picture;
  const char* shown;
  double readBack;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.picture << " -> \"" << c.shown << "\"";
}

class NumberPictures : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberPictures, FormatAndReadBack) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(format(c.value, c.picture), c.shown);
  // The text is read back, not the original value, so digits the picture dropped are gone:
  // 1234567.891 under @n17.2 returns as 1234567.89.
  EXPECT_DOUBLE_EQ(deformat(c.shown, c.picture), c.readBack);
}

// The width counts the whole text, signs and commas included. A final b blanks a zero, a leading 0
// pads with zeros and leaves out the grouping, and parentheses mark negatives while positives keep
// a blank in that column. 2026 under @N4 shows without its comma, which would need a fifth column.
// 2.675 must give 2.68 although its double lies slightly below that, and -0.001 must lose its sign
// once it rounds to 0.00. Under @n8v2 the point is implied: 12.34 shows as 1234 and reads back
// divided by 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberPictures,
    testing::Values(
        NumberCase{1234567.891, "@n17.2", "     1,234,567.89", 1234567.89},
        NumberCase{-1234.5, "@n-18.2", "         -1,234.50", -1234.5},
        NumberCase{-1234.5, "@n15.2", "      -1,234.50", -1234.5},
        NumberCase{-99.5, "@n-14.2.", "        -99.50", -99.5},
        NumberCase{0, "@n-18.2b", "                  ", 0}, NumberCase{0, "@n6.2b", "      ", 0},
        NumberCase{0, "@n-14b", "              ", 0}, NumberCase{5, "@n-14b", "             5", 5},
        NumberCase{0, "@n-14.2", "          0.00", 0},
        NumberCase{-0.001, "@n10.2", "      0.00", 0},
        NumberCase{2.675, "@n10.2", "      2.68", 2.68},
        NumberCase{-2.675, "@n10.2", "     -2.68", -2.68},
        NumberCase{12.34567, "@n17.4", "          12.3457", 12.3457},
        NumberCase{1e12, "@n21.2", " 1,000,000,000,000.00", 1e12},
        NumberCase{-123456.78, "@N21.2", "          -123,456.78", -123456.78},
        NumberCase{1234567, "@n-10", " 1,234,567", 1234567}, NumberCase{42, "@n-7", "     42", 42},
        NumberCase{1234.5, "@n015.2", "000000001234.50", 1234.5},
        NumberCase{-1234.5, "@N015.2", "-00000001234.50", -1234.5}, NumberCase{5, "@n02", "05", 5},
        NumberCase{7, "@n03", "007", 7}, NumberCase{42, "@n06", "000042", 42},
        NumberCase{1234, "@N08", "00001234", 1234}, NumberCase{2026, "@N4", "2026", 2026},
        NumberCase{1234, "@n5", "1,234", 1234}, NumberCase{7, "@n3", "  7", 7},
        NumberCase{3, "@n2", " 3", 3}, NumberCase{12, "@n21", "                   12", 12},
        NumberCase{-1234.5, "@n(14.2)", "    (1,234.50)", -1234.5},
        NumberCase{1234.5, "@n(14.2)", "     1,234.50 ", 1234.5},
        NumberCase{0, "@n(14.2)b", "              ", 0},
        NumberCase{1234.5, "@n12_.2", "     1234.50", 1234.5},
        NumberCase{1234.5, "@n12.`2", "    1.234,50", 1234.5},
        NumberCase{1234.5, "@n~$~12.2", "   $1,234.50", 1234.5},
        NumberCase{-5, "@n12.2-", "       5.00-", -5},
        NumberCase{12.34, "@n8v2", "    1234", 12.34}, NumberCase{42, "@n*6", "****42", 42},
        // Amounts of 2^48 units and more show their own digits.
        NumberCase{1e13, "@n25.2", "    10,000,000,000,000.00", 1e13},
        NumberCase{545005923656008, "@n-20", " 545,005,923,656,008", 545005923656008},
        NumberCase{-9007199254740992, "@n-22", "-9,007,199,254,740,992", -9007199254740992},
        // Decimals marked with the grouping character: the last one marks them.
        NumberCase{1234.5, "@n12`2", "    1,234,50", 1234.5},
        NumberCase{-0.5, "@n-8`2", "   -0,50", -0.5}));

struct OverflowCase {
  double value;
  const char* picture;
  const char* shown;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
  *os << c.picture << " -> \"" << c.shown << "\"";
}

class NumberOverflow : public testing::TestWithParam<OverflowCase> {};

// A number that does not fit is never cut, since a shortened amount would look like a valid one.
TEST_P(NumberOverflow, FillsTheWidthWithHashes) {
  EXPECT_EQ(format(GetParam().value, GetParam().picture), GetParam().shown);
}

// Leaving out the commas does not help in these cases: 12345678901 has 11 digits for 10 columns,
// and (12345.50) takes 10 of 8.
INSTANTIATE_TEST_SUITE_P(Cases, NumberOverflow,
                         testing::Values(OverflowCase{123, "@n02", "##"},
                                         OverflowCase{12345678901, "@n-10", "##########"},
                                         OverflowCase{-12345.5, "@n(8.2)", "########"}));

TEST(NumberPictures, ReadsTypedTextsLeniently) {
  EXPECT_DOUBLE_EQ(deformat("1234.5", "@n-14.2"), 1234.5);
  EXPECT_DOUBLE_EQ(deformat("  -12", "@n-7"), -12);
  // Decimals typed under a picture that has none are kept.
  EXPECT_DOUBLE_EQ(deformat("12.75", "@n-10"), 12.75);
  EXPECT_DOUBLE_EQ(deformat("", "@n10.2"), 0);
  EXPECT_DOUBLE_EQ(deformat("1.234,5", "@n12.`2"), 1234.5);
}

// A text under a number picture is first read as a number. An empty one counts as 0, which shows
// because @n-7 has no b.
TEST(NumberPictures, TextsTakeTheirNumber) {
  EXPECT_EQ(format("1234.5", "@n10.2"), "  1,234.50");
  EXPECT_EQ(format("42", "@N08"), "00000042");
  EXPECT_EQ(format("", "@n-7"), "      0");
}

struct DateCase {
  const char* picture;
  const char* shown;
  // Pictures without a day need their own value here: 01/2026 reads back as the first of the
  // month.
  Date readBack;  // 0: the date itself
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.picture << " -> \"" << c.shown << "\"";
}

class DatePictures : public testing::TestWithParam<DateCase> {};

TEST_P(DatePictures, FormatAndReadBack) {
  // Day 5 and month 1 differ, so a picture that swaps them shows up in the text.
  const Date date = makeDate(1, 5, 2026);
  const DateCase& c = GetParam();
  EXPECT_EQ(format(date, c.picture), c.shown);
  EXPECT_EQ(deformat(c.shown, c.picture), c.readBack ? c.readBack : date);
}

// A character after the number changes the separator, with an underscore standing for a blank. @d5
// and @d6 put the day first, @d1 and @d2 the month, and @d10 the year.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatePictures,
    testing::Values(DateCase{"@d6.", "05.01.2026", 0}, DateCase{"@d6", "05/01/2026", 0},
                    DateCase{"@D6", "05/01/2026", 0}, DateCase{"@D6.", "05.01.2026", 0},
                    DateCase{"@d6.b", "05.01.2026", 0}, DateCase{"@d06.", "05.01.2026", 0},
                    DateCase{"@d6_", "05 01 2026", 0}, DateCase{"@d5.", "05.01.26", 0},
                    DateCase{"@D10", "2026/01/05", 0}, DateCase{"@D10.", "2026.01.05", 0},
                    DateCase{"@d10-", "2026-01-05", 0}, DateCase{"@d1", "01/05/26", 0},
                    DateCase{"@d2", "01/05/2026", 0}, DateCase{"@d3", "JAN 05,2026", 0},
                    DateCase{"@d4", "January 05, 2026", 0}, DateCase{"@d7", "05 JAN 26", 0},
                    DateCase{"@d8", "05 JAN 2026", 0}, DateCase{"@d9", "26/01/05", 0},
                    DateCase{"@d11", "260105", 0}, DateCase{"@d12", "20260105", 0},
                    DateCase{"@d13", "01/26", makeDate(1, 1, 2026)},
                    DateCase{"@d14", "01/2026", makeDate(1, 1, 2026)},
                    DateCase{"@d15", "26/01", makeDate(1, 1, 2026)},
                    DateCase{"@d16", "2026/01", makeDate(1, 1, 2026)},
                    DateCase{"@d17", "05/01/2026", 0}, DateCase{"@d18", "05 JAN 2026", 0}));

// Typed dates may leave out leading zeros or all separators, and a time after a database date is
// ignored. A two-digit year gets its century from its value: 85 is 1985, while 26 in the table
// above is 2026.
TEST(DatePictures, ReadsTypedAndDatabaseTexts) {
  const Date date = makeDate(1, 5, 2026);
  EXPECT_EQ(deformat("5.1.2026", "@d6."), date);
  EXPECT_EQ(deformat("05012026", "@d6"), date);
  EXPECT_EQ(deformat("050126", "@d6."), date);
  EXPECT_EQ(deformat("2026-01-05", "D10"), date);
  EXPECT_EQ(deformat("2026/01/05", "@D10"), date);
  EXPECT_EQ(deformat("2026-01-05 00:00:00", "@D10"), date);
  EXPECT_EQ(deformat("jan 5,2026", "@d3"), date);
  EXPECT_EQ(deformat("05.01.85", "@d5."), makeDate(1, 5, 1985));
}

TEST(DatePictures, NoDateShowsAsBlanks) {
  EXPECT_EQ(format(0, "@d6."), std::string(10, ' '));
  EXPECT_EQ(format(0, "@D10"), std::string(10, ' '));
  // The blanks are as wide as the longest date the picture can show: "September 05, 2026" has 18
  // characters.
  EXPECT_EQ(format(0, "@d4"), std::string(18, ' '));
}

TEST(DatePictures, InvalidOrBlankTextsReadAsNoDate) {
  // Reading does not roll over as makeDate does, which would turn 31 February into 3 March.
  EXPECT_EQ(deformat("31.02.2026", "@d6."), 0);
  EXPECT_EQ(deformat("05.13.2026", "@d6."), 0);
  EXPECT_EQ(deformat("05.01", "@d6."), 0);
  EXPECT_EQ(deformat("          ", "@d6."), 0);
  EXPECT_EQ(deformat("", "@D10"), 0);
  // Two digits under a picture without a four-digit year are no date (not a short year).
  EXPECT_EQ(deformat("12", "@d13"), 0);
  EXPECT_EQ(deformat("26", "@d15."), 0);
}

struct TimeCase {
  const char* picture;
  const char* shown;
  // What the picture does not show is lost: the .20 in each case, and the 33 seconds too under
  // @T1, @t2 and @t3.
  Time readBack;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.picture << " -> \"" << c.shown << "\"";
}

class TimePictures : public testing::TestWithParam<TimeCase> {};

TEST_P(TimePictures, FormatAndReadBack) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(format(makeTime(14, 5, 33, 20), c.picture), c.shown);
  EXPECT_EQ(deformat(c.shown, c.picture), c.readBack);
  // 0 means no time and shows as blanks of the usual width. Midnight is 1, so the two stay apart.
  EXPECT_EQ(format(0, c.picture), std::string(std::string(c.shown).size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimePictures,
                         testing::Values(TimeCase{"@t4.", "14.05.33", makeTime(14, 5, 33)},
                                         TimeCase{"@t4", "14:05:33", makeTime(14, 5, 33)},
                                         TimeCase{"@T1", "14:05", makeTime(14, 5, 0)},
                                         TimeCase{"@t2", "1405", makeTime(14, 5, 0)},
                                         TimeCase{"@t3", "02:05PM", makeTime(14, 5, 0)},
                                         TimeCase{"@t5", "140533", makeTime(14, 5, 33)},
                                         TimeCase{"@t6", "02:05:33PM", makeTime(14, 5, 33)}));

TEST(TimePictures, MidnightAndTypedTimes) {
  EXPECT_EQ(format(makeTime(0, 0, 0), "@t3"), "12:00AM");
  EXPECT_EQ(deformat("12:00AM", "@t3"), 1);
  EXPECT_EQ(deformat("9:30", "@t1"), makeTime(9, 30, 0));
  // Without a colon the last two digits are the minutes.
  EXPECT_EQ(deformat("930", "@t1"), makeTime(9, 30, 0));
  EXPECT_EQ(deformat("25:00", "@t1"), 0);
}

// Each < is a digit place that shows a blank for a leading zero, while # shows its digit even when
// it is 0. Four places cannot hold 12345, so all 11 columns, the word included, turn into hashes.
TEST(PatternPictures, PageCounterBlanksLeadingZeros) {
  EXPECT_EQ(format(5, "@pPagina <<<#p"), "Pagina    5");
  EXPECT_EQ(format(1234, "@pPagina : <<<#p"), "Pagina : 1234");
  EXPECT_EQ(format(0, "@pPagina <<<#p"), "Pagina    0");
  EXPECT_EQ(format(12345, "@pPagina <<<#p"), "###########");
}

TEST(PatternPictures, TaxIdRoundTrip) {
  const char* picture = "@P###.###.###-##P";
  EXPECT_EQ(format("80012345678", picture), "800.123.456-78");
  // Digits fill the places from the right, and the two left over on the left become zeros.
  EXPECT_EQ(format("900123456", picture), "009.001.234-56");
  EXPECT_EQ(deformatText("800.123.456-78", picture), "80012345678");
  // Separators missing from the typed text do not matter, since just the digits are taken.
  EXPECT_EQ(deformatText("800123456-78", picture), "80012345678");
  EXPECT_DOUBLE_EQ(deformat("800.123.456-78", picture), 80012345678.0);
}

TEST(TextPictures, CutAndPadToWidth) {
  EXPECT_EQ(format("abc", "@s5"), "abc  ");
  EXPECT_EQ(format("abcdefgh", "@S5"), "abcde");
  EXPECT_EQ(format("", "@s1"), " ");
  EXPECT_EQ(format(12.5, "@s6"), "12.5  ");
  // Trailing blanks are kept when a text is read back.
  EXPECT_EQ(deformatText("abc  ", "@s5"), "abc  ");
  EXPECT_EQ(format("as typed", ""), "as typed");
  // Widths count characters, not bytes: "Ñand" is four characters but five bytes in UTF-8, so
  // cutting by bytes would lose the d.
  EXPECT_EQ(format("Ñandú", "@s4"), "Ñand");
  EXPECT_EQ(format("Año", "@s5"), "Año  ");
}

}  // namespace
}  // namespace kerv
