/*
 * Builds one export sheet from a sample orders list and checks it as CSV, plain text, HTML, XML, a
 * workbook and printed pages. The fixture makes the sheet afresh before each of its tests, so one
 * test may alter it without touching the next. The file writers put their output in a temporary
 * folder, and the test reads the bytes back and compares them with literal text; workbook members
 * come out through the unzip program. The format tests at the end need no sheet: they map display
 * pictures straight to spreadsheet format codes.
 */
#include "outside/vekora/export_writers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "outside/vekora/export_print.h"
#include "outside/vekora/export_sheet.h"
#include "tests/outside/vekora/export_test_data.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

class ExportWritersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process run in turn and share the name, which works because TearDown
    // removes the folder.
    folder_ = fs::temp_directory_path() / ("kerv-export-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    auto q = test::ordersList();
    sheet_ = buildSheet(q.columns, q.data, q.parameters, "Contabilizacion de Ordenes");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string read(const std::string& file) {
    // Binary mode keeps "\r\n" and the byte order mark exactly as written, so the comparisons are
    // byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A member of a zip file, through the unzip program.
  static std::string unzip(const std::string& file, const char* member) {
    std::string out;
    // The -p option sends the member's contents to standard output, with no file names mixed in.
    FILE* p = ::popen(("unzip -p '" + file + "' " + member).c_str(), "r");
    // An empty result makes the caller's find checks fail, so a pipe that cannot be opened still
    // shows as a test failure.
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
    return out;
  }

  fs::path folder_;
  ExportSheet sheet_;
};

TEST_F(ExportWritersTest, TheSheetTakesTheListedFieldsThroughThePictures) {
  ASSERT_EQ(sheet_.columns.size(), 5u);
  // Width 0 marks the hidden column, which still takes its place in the sheet and in every row.
  EXPECT_EQ(sheet_.columns[0].width, 0) << "the hidden column is exported";
  ASSERT_EQ(sheet_.rows.size(), 2u);
  std::vector<std::string> shown;
  for (const auto& cell : sheet_.rows[0]) shown.push_back(cell.shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"CIG-1", "1", "Ferretería \"La 14\"; S.A.",
                                             "1,234,567.50", "05.01.2026"}));
  EXPECT_EQ(sheet_.rows[1][3].shown, "-20.00");
  // The comma at the end adds no fourth, empty field.
  EXPECT_EQ(fieldList("1,2,4,"), (std::vector<int>{1, 2, 4}));
  // An empty value stays empty under a number picture; it does not turn into 0.00.
  EXPECT_EQ(showCell("", "@n17.2"), "");
}

// Numbers go as spreadsheets read them (plain digits, "." decimal, whatever the locale).
TEST_F(ExportWritersTest, CsvQuotesWhatWouldBreakItsCells) {
  // This locale writes the decimal as a comma. A writer that followed it would give 1234567,50 and
  // split the amount over two cells.
  std::setlocale(LC_NUMERIC, "es_CO.UTF-8");
  ASSERT_TRUE(writeCsv(path("l.csv"), sheet_));
  // The name holds quotes, so it is wrapped in quotes and its own are doubled. The amount drops
  // its grouping commas, from 1,234,567.50 to 1234567.50, and needs no quoting. The untitled
  // second column still gets its empty title cell.
  EXPECT_EQ(read(path("l.csv")),
            "\xEF\xBB\xBF"
            "Consecutivo,,Razon Social,Valor,Fecha\r\n"
            "CIG-1,1,\"Ferretería \"\"La 14\"\"; S.A.\",1234567.50,05.01.2026\r\n"
            "CIG-2,0,Pérez & <Hijos>,-20.00,31.12.2025\r\n");
  // The locale belongs to the whole process, so it goes back to "C" for the tests that follow.
  std::setlocale(LC_NUMERIC, "C");
}

TEST_F(ExportWritersTest, TextJoinsTheCellsWithTheSeparator) {
  sheet_.withTitles = false;
  ASSERT_TRUE(writeText(path("l.txt"), sheet_, ";"));
  // Text takes the cells as shown, grouping commas included, and adds no quotes: the ';' inside
  // the name stands as it is. Lines end in "\n", unlike the CSV's "\r\n".
  EXPECT_EQ(read(path("l.txt")),
            "CIG-1;1;Ferretería \"La 14\"; S.A.;1,234,567.50;05.01.2026\n"
            "CIG-2;0;Pérez & <Hijos>;-20.00;31.12.2025\n");
}

TEST_F(ExportWritersTest, HtmlAndXmlEscapeTheirMarkup) {
  ASSERT_TRUE(writeHtml(path("l.html"), sheet_));
  const std::string html = read(path("l.html"));
  EXPECT_NE(html.find("<title>Contabilizacion de Ordenes</title>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th>Consecutivo</th><th></th><th>Razon Social</th><th>Valor</th>"
                      "<th>Fecha</th></tr>"),
            std::string::npos);
  // Number cells carry the class "n"; the date is left without it, like the texts.
  EXPECT_NE(html.find("<tr><td>CIG-2</td><td class=\"n\">0</td><td>Pérez &amp; &lt;Hijos&gt;</td>"
                      "<td class=\"n\">-20.00</td><td>31.12.2025</td></tr>"),
            std::string::npos)
      << html;

  ASSERT_TRUE(writeXml(path("l.xml"), sheet_));
  const std::string xml = read(path("l.xml"));
  // Columns are numbered from 1, and the hidden one is told by its width of 0.
  EXPECT_NE(xml.find("<columna numero=\"1\" nombre=\"Consecutivo\" ancho=\"0\" picture=\"@s50\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<fila numero=\"1\">\n    <campo columna=\"1\">CIG-1</campo>"),
            std::string::npos);
  EXPECT_NE(xml.find("<campo columna=\"3\">Ferretería &quot;La 14&quot;; S.A.</campo>"),
            std::string::npos)
      << xml;
}

TEST_F(ExportWritersTest, TheWorkbookKeepsNumbersAndDatesWithFormatsFromThePictures) {
  ASSERT_TRUE(writeXlsx(path("l.xlsx"), sheet_));
  const std::string strings = unzip(path("l.xlsx"), "xl/sharedStrings.xml");
  for (const char* text : {"Consecutivo", "CIG-1", "Ferretería \"La 14\"; S.A.", "Valor"})
    EXPECT_NE(strings.find(text), std::string::npos) << text << "\n" << strings;
  const std::string cells = unzip(path("l.xlsx"), "xl/worksheets/sheet1.xml");
  // The cell stores the bare number, 1234567.5. The two decimals the user sees come from the
  // format in styles.xml, checked below.
  EXPECT_NE(cells.find("<v>1234567.5</v>"), std::string::npos) << cells;
  EXPECT_NE(cells.find("<v>-20</v>"), std::string::npos);
  // The serial counts days from 1899-12-30, so 46027 is 5 January 2026.
  EXPECT_NE(cells.find("<v>46027</v>"), std::string::npos) << "2026-01-05 as a date serial";
  const std::string styles = unzip(path("l.xlsx"), "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos) << styles;
  EXPECT_NE(styles.find("formatCode=\"dd.mm.yyyy\""), std::string::npos);
}

TEST(ExportFormats, SpreadsheetFormatsFollowThePictures) {
  // The width does not reach the format: 17.2 and -14.2 give the same one. A leading zero or an
  // underscore drops the grouping, and parentheses add a second section for negative numbers.
  const std::pair<const char*, const char*> numbers[] = {
      {"@n17.2", "#,##0.00"}, {"@n-14.2", "#,##0.00"}, {"@n3", "#,##0"},
      {"@n015.2", "0.00"},    {"@n_12_", "0"},         {"@n(14.2)", "#,##0.00;(#,##0.00)"},
  };
  for (auto [picture, format] : numbers)
    EXPECT_EQ(spreadsheetNumberFormat(picture), format) << picture;
  // A character after the picture's number replaces the usual separator, so @d10- gives dashes
  // where @D10 gives slashes. The letter may be in either case.
  const std::pair<const char*, const char*> dates[] = {{"@d6.", "dd.mm.yyyy"},
                                                       {"@D10", "yyyy/mm/dd"},
                                                       {"@d10-", "yyyy-mm-dd"},
                                                       {"@d2", "mm/dd/yyyy"}};
  for (auto [picture, format] : dates) EXPECT_EQ(spreadsheetDateFormat(picture), format) << picture;
}

TEST_F(ExportWritersTest, PrintedPagesCarryTitlesAndCells) {
  auto pages = printSheet(sheet_);
  ASSERT_EQ(pages.pageCount(), 1);
  std::vector<std::string> texts;
  for (const auto& item : pages.page(0).items) {
    // A page's items are of several kinds; the ones that are not text are passed over.
    if (const auto* t = std::get_if<kerv::report::TextItem>(&item)) texts.push_back(t->text);
  }
  for (const char* text : {"Contabilizacion de Ordenes", "Razon Social", "CIG-1", "1,234,567.50",
                           "31.12.2025", "Página 1 de 1"}) {
    // Only presence is checked, so the layout may move the texts without failing this test.
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }
}

}  // namespace
}  // namespace vekora
