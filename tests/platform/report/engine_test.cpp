/*
 * Prints small reports through the engine and checks which texts land on which page, at what
 * height and with what totals. A Report describes bands, breaks and totals; the engine takes it,
 * and between open and close each print of a detail band reads the bound values as they are at
 * that moment. close hands over the finished pages, whose items the helpers search by text.
 * VoucherReport holds the layout that several tests share, along with the current row its bindings
 * read, so the row must be set before each print.
 */
#include "platform/report/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kerv::report {
namespace {

// Rows of three vouchers: A with 3 lines of 100, B with 7 lines of 10, C with 1 line of 5.
struct Row {
  std::string voucher;
  std::string account;
  double value;
};

std::vector<Row> voucherRows() {
  std::vector<Row> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back({"A", "A" + std::to_string(i), 100});
  for (int i = 1; i <= 7; ++i) rows.push_back({"B", "B" + std::to_string(i), 10});
  rows.push_back({"C", "C1", 5});
  return rows;
}

// Page header 1000 high, a body of 2000 (8 lines of 250), a page footer with the page's total;
// a group per voucher with a header (300) and a footer (300) holding the group's total.
struct VoucherReport {
  // The layout's bindings capture this object's address, so it must stay in place and outlive any
  // engine printing that layout.
  Row current;
  std::string thirdParty;

  Report layout() {
    Report r;
    r.body = Rect{500, 1500, 7500, 2000};
    r.pageHeader.height = 1000;
    r.pageHeader.add(fixedText(0, 0, 3000, 200, "Empresa de prueba"));
    r.pageHeader.add(fixedText(5000, 0, 2500, 200, "Página {page} de {pages}", Align::Right));
    r.pageFooter.height = 300;
    r.footerAt = Point{500, 10000};
    // Sums the control named "valor" over one page, starting again on the next.
    r.pageFooter.add(totalString("totalPagina", 5000, 0, 2500, 200, "@n-12.2",
                                 {TotalKind::Sum, TotalScope::Page, {}, {}, "valor", {}}));

    Band& lineBand = r.addDetail("linea", 250);
    lineBand.add(
        valueString("cuenta", 0, 0, 1500, 200, "@s16", [this] { return current.account; }));
    lineBand.add(valueString(
        "valor", 5000, 0, 2500, 200, "@n-18.2", [this] { return current.value; }, Align::Right));

    // A new group starts when this value differs from the previous line's, so rows of one voucher
    // must come together.
    Break& voucher = r.addBreak("comprobante", [this] { return current.voucher; });
    voucher.header.height = 300;
    voucher.header.add(
        valueString("cbte", 0, 0, 1500, 200, "@s12", [this] { return current.voucher; }));
    voucher.footer.height = 300;
    voucher.footer.add(
        valueString("tercero", 0, 0, 3000, 200, "@s60", [this] { return thirdParty; }));
    voucher.footer.add(fixedText(3000, 0, 2000, 200, "Total Debitos :"));
    // Tied to the break by its name, "comprobante": the sum covers one voucher even when its lines
    // are spread over two pages.
    voucher.footer.add(
        totalString("debitos", 5000, 0, 2500, 200, "@n-18.2",
                    {TotalKind::Sum, TotalScope::Group, "comprobante", {}, "valor", {}}));

    // Printed once after the last group, with totals that run over the whole report.
    r.closing.height = 250;
    r.closing.add(totalString("lineas", 0, 0, 1000, 200, "@n5",
                              {TotalKind::Count, TotalScope::Report, {}, {}, {}, {}}));
    r.closing.add(totalString("promedio", 5000, 0, 2500, 200, "@n-12.2",
                              {TotalKind::Average, TotalScope::Report, {}, {}, "valor", {}}));
    return r;
  }

  PageList run() {
    // The engine is local to this call; the pages outlive it because close returns them by value.
    ReportEngine engine(layout());
    engine.open();
    for (const Row& row : voucherRows()) {
      current = row;
      thirdParty = "Tercero " + row.voucher;  // changes before the old group's footer prints
      engine.print("linea");
    }
    return engine.close();
  }
};

// Keeps the order of the page's items and skips images, lines and boxes.
std::vector<std::string> textsOf(const Page& page) {
  std::vector<std::string> texts;
  for (const Item& item : page.items)
    if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(text->text);
  return texts;
}

// Matches the whole text, so "C" does not find "C1". Gives null when no item has it; the pointer
// is good only while the page lives.
const TextItem* findText(const Page& page, const std::string& text) {
  for (const Item& item : page.items)
    if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
  return nullptr;
}

// The index counts from 0, while the failure message counts pages from 1 and lists every text
// found there.
testing::AssertionResult onPage(PageList& pages, int index, const std::string& text) {
  if (findText(pages.page(index), text)) return testing::AssertionSuccess();
  std::string all;
  for (const auto& t : textsOf(pages.page(index))) all += "[" + t + "]";
  return testing::AssertionFailure()
         << "\"" << text << "\" not on page " << index + 1 << ": " << all;
}

TEST(ReportEngine, BreaksPagesAndGroupsAtTheRightBands) {
  VoucherReport report;
  PageList pages = report.run();
  // On page 1, group A takes 300 + 3 * 250 + 300 = 1350 and B's header and first line bring it to
  // 1900 of 2000, so another 250 doesn't fit. On page 2, six lines and B's footer take 1800, and
  // the 200 left can't hold C's header.
  ASSERT_EQ(pages.pageCount(), 3);
  // Page 1: group A whole, the header of B and its first line; B2 does not fit.
  EXPECT_TRUE(onPage(pages, 0, "B1"));
  EXPECT_TRUE(onPage(pages, 1, "B2"));
  EXPECT_TRUE(onPage(pages, 1, "B7"));
  // The header of C with its line would not fit under B's footer: both move to page 3.
  EXPECT_TRUE(onPage(pages, 2, "C"));
  EXPECT_TRUE(onPage(pages, 2, "C1"));
  EXPECT_FALSE(findText(pages.page(1), "C"));
  // The first line of page 2 starts at the top of the body.
  EXPECT_EQ(findText(pages.page(1), "B2")->y, 1500);
  // The top of the body, then A's header, three lines and footer, then B's header: 3150.
  EXPECT_EQ(findText(pages.page(0), "B1")->y, 1500 + 300 + 3 * 250 + 300 + 300);
  EXPECT_EQ(findText(pages.page(0), "Empresa de prueba")->y, 500);
}

TEST(ReportEngine, GroupFootersShowTheirGroupsTotalsAndValues) {
  VoucherReport report;
  PageList pages = report.run();
  ASSERT_EQ(pages.pageCount(), 3);
  EXPECT_TRUE(onPage(pages, 0, "300.00"));
  EXPECT_TRUE(onPage(pages, 0, "Tercero A"));
  // B1 was printed on page 1, yet it counts here: 7 * 10. The page footer of this same page shows
  // 60.00, for its six lines alone.
  EXPECT_TRUE(onPage(pages, 1, "70.00"));
  EXPECT_TRUE(onPage(pages, 1, "Tercero B"));
  EXPECT_TRUE(onPage(pages, 2, "5.00"));
  EXPECT_TRUE(onPage(pages, 2, "Tercero C"));
  // Page footers: the lines of each page (A1-A3 and B1, B2-B7, C1).
  EXPECT_EQ(findText(pages.page(0), "310.00")->y, 10000);
  EXPECT_TRUE(onPage(pages, 1, "60.00"));
  // The closing band: lines counted and their average over the report.
  EXPECT_TRUE(onPage(pages, 2, "11"));
  // (300 + 70 + 5) / 11 = 34.0909, shown with two decimals.
  EXPECT_TRUE(onPage(pages, 2, "34.09"));
}

TEST(ReportEngine, NumbersPagesAndWritesThePageCountAtClose) {
  VoucherReport report;
  PageList pages = report.run();
  // The first page is laid out before the number of pages is known, so the total has to be filled
  // in once the report closes.
  for (int i = 0; i < pages.pageCount(); ++i)
    EXPECT_TRUE(onPage(pages, i, "Página " + std::to_string(i + 1) + " de 3"));
}

TEST(ReportEngine, ValuesSetByNameOverrideBindingsAndRightAlignedTextsLoseBlanks) {
  Report r;
  Band& band = r.addDetail("linea", 200);
  band.add(valueString(
      "valor", 0, 0, 2000, 200, "@n-14.2", [] { return 1.0; }, Align::Right));
  band.add(
      valueString("nombre", 2000, 0, 2000, 200, "@s20", [] { return std::string("  Ana  "); }));
  ReportEngine engine(std::move(r));
  engine.open();
  engine.print("linea");
  // From here on the value set by name wins over the binding, which would still give 1.0.
  engine.setValue("valor", -1234.5);
  engine.print("linea");
  PageList pages = engine.close();
  ASSERT_EQ(pages.pageCount(), 1);
  // The blanks before "Ana" stay and those after it are dropped. The first line keeps the 1.00 it
  // was printed with.
  EXPECT_EQ(textsOf(pages.page(0)),
            (std::vector<std::string>{"1.00", "  Ana", "-1,234.50", "  Ana"}));
  EXPECT_THROW(engine.print("linea"), std::logic_error);
}

TEST(ReportEngine, UnknownBandIsAProgrammingError) {
  ReportEngine engine(Report{});
  engine.open();
  EXPECT_THROW(engine.print("no existe"), std::invalid_argument);
  // The refused band starts no page, and closing without any detail printed gives an empty list.
  EXPECT_EQ(engine.close().pageCount(), 0);
}

TEST(ReportEngine, OutputSettingsForceFontLandscapeAndLogo) {
  VoucherReport report;
  ReportEngine engine(report.layout());
  const Font forced{"Courier New", 8, 0x0000FF, kBold | kItalic};
  // These changes go to the report the engine holds, made before open so that the first page
  // already has them.
  engine.report().applyFont(forced);
  engine.report().setLandscape(true);
  engine.report().pageHeader.add(image("logo", 0, 300, 1000, 500));
  engine.report().findControl("logo")->text = "/tmp/logo.png";
  engine.open();
  report.current = {"A", "A1", 1};
  engine.print("linea");
  PageList pages = engine.close();
  ASSERT_EQ(pages.pageCount(), 1);
  const Page& page = pages.page(0);
  // Landscape swaps the sides: 8500 by 11000 becomes 11000 by 8500.
  EXPECT_EQ(page.width, 11000);
  EXPECT_EQ(page.height, 8500);
  int images = 0;
  for (const Item& item : page.items) {
    if (const auto* text = std::get_if<TextItem>(&item)) {
      EXPECT_EQ(text->font.face, "Courier New") << text->text;
      EXPECT_EQ(text->font.points, 8);
      EXPECT_EQ(text->font.color, 0x0000FFu);
      EXPECT_EQ(text->font.style, kBold | kItalic);
    }
    if (const auto* logo = std::get_if<ImageItem>(&item)) {
      ++images;
      EXPECT_EQ(logo->path, "/tmp/logo.png");
      // The control's own 300 inside the page header, plus the 500 where that header starts.
      EXPECT_EQ(logo->y, 800);
    }
  }
  EXPECT_EQ(images, 1);
}

TEST(ReportEngine, LandscapeDefaultsBodyToTheWiderPage) {
  Report r;
  r.setLandscape(true);
  EXPECT_EQ(r.pageWidth(), 11000);
  EXPECT_EQ(r.pageHeight(), 8500);
  // With no body set, the area follows the page as it is turned, 1000 less each way: 11000 - 1000
  // and 8500 - 1000.
  EXPECT_EQ(r.bodyArea().width, 10000);
  EXPECT_EQ(r.bodyArea().height, 7500);
}

TEST(ReportEngine, ReportsProgressPerDetail) {
  VoucherReport report;
  ReportEngine engine(report.layout());
  std::vector<std::pair<long, int>> seen;
  engine.onProgress([&](long printed, int page) { seen.emplace_back(printed, page); });
  engine.open();
  for (const Row& row : voucherRows()) {
    report.current = row;
    engine.print("linea");
  }
  engine.close();
  ASSERT_EQ(seen.size(), 11u);
  // The fourth line is B1, the last on page 1. The fifth, B2, is reported with page 2, so the call
  // tells the page the line landed on, counted from 1.
  EXPECT_EQ(seen[3], (std::pair<long, int>{4, 1}));
  EXPECT_EQ(seen[4], (std::pair<long, int>{5, 2}));
}

TEST(Page, EmptyWhenNothingShows) {
  struct Case {
    std::vector<Item> items;
    bool empty;
  };
  // Text made of blanks shows nothing, so a page with just that is empty. A line or a box counts
  // as something shown, even with default values.
  const std::vector<Case> cases = {
      {{}, true},
      {{TextItem{0, 0, 100, 100, "   ", {}, Align::Left}}, true},
      {{TextItem{0, 0, 100, 100, " x", {}, Align::Left}}, false},
      {{LineItem{}}, false},
      {{BoxItem{}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isEmpty(Page{8500, 11000, c.items}), c.empty);
}

}  // namespace
}  // namespace kerv::report
