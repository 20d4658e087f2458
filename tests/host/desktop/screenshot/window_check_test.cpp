// The window check on small hand-made windows: a sheet whose tab shows an empty page is a
// finding, however its fields were laid out.
#include "tests/host/desktop/screenshot/window_check.h"

#include <QGridLayout>
#include <QListView>
#include <QMdiSubWindow>

#include "tests/host/desktop/desktop_fixture.h"

namespace kerv::host::desktop {
namespace {

struct PageCase {
  const char* what;
  bool fieldOnPage;  // the entry lies on the "General" page, or below the sheet
  bool secondTab;    // a second, empty tab "Referencias"
  bool secondShown;  // that tab is offered to the user
  bool listBelow;    // a list below the sheet, whose sort orders the tabs pick
  std::vector<std::string> findings;
};

class WindowCheckPages : public ::testing::TestWithParam<PageCase> {
 protected:
  static void SetUpTestSuite() { test::application(); }
};

// A sheet with a "General" tab and an entry with its prompt, on the page or below the sheet.
std::vector<std::string> check(const PageCase& c) {
  QMdiSubWindow sub;
  sub.setWindowTitle("Registro");
  auto* view = new QWidget;
  auto* grid = new QGridLayout(view);
  auto* tabs = new QTabWidget(view);
  tabs->setObjectName("?SHEET");
  auto* general = new QWidget(tabs);
  tabs->addTab(general, "General");
  if (c.secondTab) {
    tabs->addTab(new QWidget(tabs), "Referencias");
    tabs->setTabVisible(1, c.secondShown);
  }
  grid->addWidget(tabs, 0, 0, 1, 2);
  QWidget* owner = c.fieldOnPage ? general : view;
  QGridLayout* fields = c.fieldOnPage ? new QGridLayout(general) : grid;
  auto* prompt = new QLabel("Cuota :", owner);
  prompt->setObjectName("?PROMPT");
  auto* entry = new QLineEdit(owner);
  entry->setObjectName("?N_CUOTA");
  prompt->setBuddy(entry);
  fields->addWidget(prompt, 1, 0);
  fields->addWidget(entry, 1, 1);
  if (c.listBelow) grid->addWidget(new QListView(view), 2, 0, 1, 2);
  sub.setWidget(view);
  sub.resize(400, 300);
  sub.show();
  QTest::qWait(20);
  return test::WindowCheck(&sub, QSize(1000, 1000)).findings();
}

TEST_P(WindowCheckPages, AnEmptyTabPageIsAFinding) {
  EXPECT_EQ(check(GetParam()), GetParam().findings);
}

const std::string kEmptyGeneral =
    "Registro: QTabWidget ?SHEET \"\": the tab \"General\" has an empty page";
const std::string kEmptyReferences =
    "Registro: QTabWidget ?SHEET \"\": the tab \"Referencias\" has an empty page";

const std::string kBelow = ", while QLabel ?PROMPT \"Cuota :\" lies below its sheet";

// what, field on the page, second tab, second tab offered, list below, findings
INSTANTIATE_TEST_SUITE_P(
    Sheets, WindowCheckPages,
    ::testing::Values(
        PageCase{"FieldsOnTheirPage", true, false, false, false, {}},
        PageCase{"FieldsBelowTheSheet", false, false, false, false, {kEmptyGeneral + kBelow}},
        PageCase{"AnEmptySecondTab", true, true, true, false, {kEmptyReferences}},
        PageCase{"AHiddenEmptyTab", true, true, false, false, {}},
        PageCase{"SortTabsOverAList", false, true, true, true, {}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kerv::host::desktop
