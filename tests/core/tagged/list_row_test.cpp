// A list row declared once: its struct, columns, cells, export and loader agree.
#include "core/list_row.h"

#include <gtest/gtest.h>

#include "outside/zunel/records.h"
#include "platform/ui/column.h"

namespace {

namespace core = kerv::core;
namespace ui = kerv::ui;

// clang-format off
#define KERV_TEST_ROW(COLUMN, MARK, FIELD)                                                          \
  COLUMN(KEY, CSTRING, 11, 1, .heading = "Clave", .picture = "@s10", .hidden = true)                \
  MARK()                                                                                            \
  COLUMN(NAME, STRING, 6, 2, .heading = "Nombre", .width = 40, .picture = "@s6")                    \
  COLUMN(AMOUNT, REAL, 0, 3, .heading = "Valor", .width = 60, .picture = "@n-14.2", .align = Right) \
  COLUMN(STATE, CSTRING, 2, 0, .heading = "Estado", .picture = "@s1", .hidden = true)               \
  COLUMN(DAY, DATE, 0, 4, .heading = "Fecha", .width = 44, .picture = "@d6.", .align = Right)       \
  FIELD(NUMBER, LONG, 0, 2)
// clang-format on
KERV_LIST_ROW(TestRow, KERV_TEST_ROW, KEY)

TEST(ListRow, LoadsEachMemberFromItsColumnAndLeavesTheOthers) {
  // Columns feed members by the number in the declaration: C1 to KEY, C2 to NAME and NUMBER, C3 to
  // AMOUNT, C4 to DAY.
  zunel::WQBS_Record carrier;
  // The trailing blanks must be gone from key(), which is compared with "K1".
  carrier.C1 = "K1  ";
  // One column read twice: NAME holds six characters and keeps "42 abc", while NUMBER takes the
  // leading digits, 42.
  carrier.C2 = "42 abcdefgh";
  carrier.C3 = "-1500.25";
  carrier.C4 = "2024-03-05";
  TestRow row;
  // STATE is declared with source 0, so load must skip it. The value set beforehand is what would
  // show an overwrite.
  row.STATE = "A";
  row.load(carrier);
  EXPECT_EQ(row.key(), "K1");
  EXPECT_EQ(row.NAME.view(), "42 abc");
  EXPECT_EQ(row.AMOUNT, -1500.25);
  EXPECT_EQ(row.DAY, kerv::makeDate(3, 5, 2024));
  EXPECT_EQ(row.STATE.view(), "A");
  EXPECT_EQ(row.NUMBER, 42);
  // MARK() names no source, so after a load the row must still be unmarked.
  EXPECT_EQ(row.MARCA_ICON, core::kUnmarkedIcon);
}

TEST(ListRow, ColumnsCellsAndExportFollowTheDeclaration) {
  const std::vector<ui::Column> columns = TestRow::columns();
  // Five COLUMN entries and the mark; the FIELD entry NUMBER is data without a column.
  ASSERT_EQ(columns.size(), 6u);
  EXPECT_EQ(columns[0].title, "Clave");
  EXPECT_TRUE(columns[1].icon);
  EXPECT_EQ(columns[3].align, ui::Align::Right);

  TestRow row;
  row.KEY = "K1";
  row.AMOUNT = 7.5;
  core::setMark(row, true);
  ui::RowWriter cells;
  TestRow::cells(row, cells);
  // Cells follow the columns one for one, so index 1 is the mark and index 3 is AMOUNT in both
  // lists.
  ASSERT_EQ(cells.items().size(), 6u);
  EXPECT_EQ(cells.items()[1].icon, core::kMarkedIcon);
  EXPECT_EQ(cells.items()[3].number, 7.5);

  const core::ListExport values = TestRow::listExport();
  // The numbers are positions among the exported fields: 1 KEY, 2 the mark, 3 its icon, 4 NAME, 5
  // AMOUNT, 6 STATE, 7 DAY, 8 NUMBER. Hidden columns stay in; 3 and 8 drop out.
  EXPECT_EQ(values.fieldList, "1,2,4,5,6,7,") << "the mark icon and the hidden field are skipped";
  ASSERT_EQ(values.titles.size(), columns.size());
  EXPECT_EQ(values.titles[1].picture, "@n3");
  EXPECT_EQ(values.titles[5].title, "Fecha");
  core::ExportFields fields;
  TestRow::fields(row, fields);
  // All eight values are written, the skipped ones too, because the field list picks them by
  // position.
  ASSERT_EQ(fields.fields().size(), 8u);
  EXPECT_EQ(fields.fields()[0], "K1");
  EXPECT_EQ(fields.fields()[1], "1");
  EXPECT_EQ(fields.fields()[4], "7.5");
}

TEST(ListRow, AColumnIsHiddenOnlyWhenItSaysSoAndAShownOneAlwaysHasAWidth) {
  const std::vector<ui::Column> columns = TestRow::columns();
  EXPECT_TRUE(columns[0].hidden);
  EXPECT_FALSE(columns[1].hidden) << "the mark";
  EXPECT_FALSE(columns[2].hidden);
  EXPECT_EQ(columns[2].width, 40) << "a width given is kept";
  EXPECT_TRUE(columns[4].hidden);
  for (const ui::Column& c : columns) {
    if (!c.hidden) {
      EXPECT_GT(c.width, 0) << c.title;
    }
  }
}

TEST(ListRow, AColumnWithoutAWidthTakesItsPictures) {
  const struct {
    const char* picture;
    int width;
  } cases[] = {{"@s20", 80}, {"@S4", 16},   {"@n17.2", 68}, {"@n-14b", 56},
               {"@d6.", 40}, {"@D10.", 40}, {"@n3", 12},    {"@p###-##p", 24}};
  // Each width is four units for a character of the picture: @n17.2 gives 17 x 4 = 68, a date ten
  // characters or 40, and ###-## six characters or 24.
  for (const auto& c : cases) {
    EXPECT_EQ(ui::column({.heading = "X", .picture = c.picture}).width, c.width) << c.picture;
  }
  EXPECT_EQ(ui::column({.heading = "X", .picture = "@s20", .hidden = true}).width, 0)
      << "a hidden column keeps what it was given";
}

// A row whose sources are expressions gives the statement's select list.
// clang-format off
#define KERV_SELECT_ROW(COLUMN, MARK, FIELD)                                               \
  FIELD(KEY, CSTRING, 11, "{T}.CNS{T}")                                                    \
  MARK()                                                                                   \
  COLUMN(NAME, STRING, 6, "PRO.RAZONSOCIAL", .heading = "Nombre", .picture = "@s6")        \
  COLUMN(STATE, CSTRING, 2, "", .heading = "Estado", .picture = "@s1", .hidden = true)     \
  COLUMN(AMOUNT, REAL, 0, "{T}.VALOR", .heading = "Valor", .picture = "@n9.2")             \
  FIELD(FORM, CSTRING, 5, "CIGD.FORMAPAGO")                                                \
  FIELD(KEY_AGAIN, CSTRING, 11, "{T}.CNS{T}")
// clang-format on
KERV_LIST_ROW(SelectRow, KERV_SELECT_ROW, KEY)

TEST(ListRow, ExpressionSourcesGiveTheSelectListAndLoadInItsOrder) {
  // {T} is replaced wherever it stands, twice in the key. STATE's blank source adds nothing and
  // the repeated key expression is not selected again, which leaves four columns.
  EXPECT_EQ(SelectRow::select("CIGT"), "CIGT.CNSCIGT,PRO.RAZONSOCIAL,CIGT.VALOR,CIGD.FORMAPAGO");
  EXPECT_EQ(SelectRow::select("CIG"), "CIG.CNSCIG,PRO.RAZONSOCIAL,CIG.VALOR,CIGD.FORMAPAGO");
  zunel::WQBS_Record carrier;
  carrier.C1 = "K1";
  carrier.C2 = "Acme";
  // STATE is declared between NAME and AMOUNT but takes no column, so AMOUNT reads C3 and FORM
  // reads C4.
  carrier.C3 = "12.5";
  carrier.C4 = "EF";
  SelectRow row;
  row.STATE = "G";
  row.load(carrier);
  EXPECT_EQ(row.key(), "K1");
  // A STRING is padded with blanks to its length, here six; the CSTRING members are not.
  EXPECT_EQ(row.NAME.view(), "Acme  ");
  EXPECT_EQ(row.STATE.view(), "G") << "a blank source is left as it is";
  EXPECT_EQ(row.AMOUNT, 12.5);
  EXPECT_EQ(row.FORM.view(), "EF");
}

TEST(ListRow, AMemberRepeatingASourceReadsTheColumnItWasSelectedIn) {
  EXPECT_EQ(SelectRow::select("CIG"), "CIG.CNSCIG,PRO.RAZONSOCIAL,CIG.VALOR,CIGD.FORMAPAGO")
      << "an expression is selected once";
  zunel::WQBS_Record carrier;
  carrier.C1 = "K1";
  // A trap: KEY_AGAIN is the fifth member with a source, so numbering without merging repeats
  // would read this text instead of C1.
  carrier.C5 = "after the list";
  SelectRow row;
  row.load(carrier);
  EXPECT_EQ(row.KEY_AGAIN.clip(), "K1");
}

TEST(ListRow, ExportedNumbersArePlainDigits) {
  // Shortest-form conversion would write 4e+05 here, and a stream's default six digits would turn
  // the next value into 1e+06.
  EXPECT_EQ(core::ExportFields::numberText(400000), "400000");
  EXPECT_EQ(core::ExportFields::numberText(1000000.5), "1000000.5");
  EXPECT_EQ(core::ExportFields::numberText(0.25), "0.25");
  EXPECT_EQ(core::ExportFields::numberText(-1200), "-1200");
}

}  // namespace
