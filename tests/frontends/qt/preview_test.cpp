// The report preview: pages fetched and rendered one at a time, navigation, zoom, and the
// answers Print and Close.
#include <QAction>
#include <QMdiArea>
#include <atomic>

#include "frontends/qt/mdi_window.h"
#include "frontends/qt/preview_view.h"
#include "platform/ui/thread.h"
#include "tests/frontends/qt/qt_fixture.h"

namespace kerv::qt {
namespace {

using namespace std::chrono_literals;

// Runs ui::preview through ui::start while the test body drives the PreviewView that appears in
// the front end. The page source counts its fetches, which tells a page asked for again from one
// merely drawn again. Each answer starts as the opposite of the one expected, so a preview that
// leaves it alone fails the test, and it is read only after run->wait() succeeds.
class CountedPages : public report::PageSource {
 public:
  explicit CountedPages(int count) {
    for (int i = 1; i <= count; ++i) {
      report::Page page;
      report::TextItem text;
      text.x = text.y = 500;
      text.width = 4000;
      text.height = 200;
      text.text = "Pagina " + std::to_string(i);
      report::BoxItem box;
      box.x = box.y = 400;
      box.width = 7700;
      box.height = 10200;
      page.items.push_back(text);
      page.items.push_back(box);
      pages_.push_back(std::move(page));
    }
  }
  int pageCount() override { return static_cast<int>(pages_.size()); }
  // The index counts from 0, so index 0 holds "Pagina 1"; at() throws for an index outside the
  // list.
  const report::Page& page(int index) override {
    ++fetched;
    return pages_.at(static_cast<std::size_t>(index));
  }
  std::atomic<int> fetched{0};

 private:
  std::vector<report::Page> pages_;
};

// A failed ASSERT_NE leaves this helper but not the test that called it; it keeps a missing action
// from being dereferenced.
void trigger(PreviewView* preview, const char* action) {
  QAction* a = preview->findChild<QAction*>(action);
  ASSERT_NE(a, nullptr) << action;
  a->trigger();
}

TEST_F(QtFrontEndTest, APreviewShowsOnePageAtATimeAndPrintAnswersIt) {
  // Held by shared pointers copied into the procedure, so that both outlive the test body if an
  // ASSERT leaves it early.
  auto pages = std::make_shared<CountedPages>(40);
  auto answer = std::make_shared<ui::PreviewAnswer>(ui::PreviewAnswer::Close);
  auto run = ui::start([pages, answer] { *answer = ui::preview(*pages, "Listado de Pagos"); });
  ASSERT_TRUE(waitFor([&] { return frontEnd().previews().size() == 1; }));
  PreviewView* preview = frontEnd().previews().front();
  EXPECT_EQ(preview->windowTitle(), "Listado de Pagos");
  EXPECT_EQ(preview->pageCount(), 40);
  EXPECT_EQ(preview->currentPage(), 0);
  EXPECT_EQ(pages->fetched, 1) << "only the page shown is fetched";
  ASSERT_TRUE(waitFor([&] { return !preview->shownImage().isNull(); }));

  trigger(preview, "previewNext");
  EXPECT_EQ(preview->currentPage(), 1);
  trigger(preview, "previewLast");
  EXPECT_EQ(preview->currentPage(), 39);
  // Pages 0, 1 and 39: going to the last page fetches none of those between.
  EXPECT_EQ(pages->fetched, 3);

  trigger(preview, "previewFitPage");
  const int fitted = preview->shownImage().height();
  trigger(preview, "previewZoomIn");
  EXPECT_GT(preview->shownImage().height(), fitted);
  trigger(preview, "previewZoomOut");
  trigger(preview, "previewZoomOut");
  // One step in and two out must end no taller than the fitted page; equal is allowed, hence the +
  // 1.
  EXPECT_LT(preview->shownImage().height(), fitted + 1);
  EXPECT_EQ(pages->fetched, 3) << "zooming renders the page again without fetching it";

  trigger(preview, "previewPrint");
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(*answer, ui::PreviewAnswer::Print);
  EXPECT_TRUE(waitFor([&] { return frontEnd().area()->subWindowList().empty(); }));
}

TEST_F(QtFrontEndTest, ClosingThePreviewWindowAnswersClose) {
  auto pages = std::make_shared<CountedPages>(0);
  auto answer = std::make_shared<ui::PreviewAnswer>(ui::PreviewAnswer::Print);
  auto run = ui::start([pages, answer] { *answer = ui::preview(*pages, "Sin datos"); });
  ASSERT_TRUE(waitFor([&] { return frontEnd().previews().size() == 1; }));
  PreviewView* preview = frontEnd().previews().front();
  EXPECT_EQ(preview->pageCount(), 0);
  // A report without pages still opens its window, but there is nothing to print.
  EXPECT_FALSE(preview->findChild<QAction*>("previewPrint")->isEnabled());
  frontEnd().area()->subWindowList().front()->close();
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(*answer, ui::PreviewAnswer::Close);
}

}  // namespace
}  // namespace kerv::qt
