// The files the desktop writes under a comma-decimal locale (es_CO): the desktop process
// keeps the C library's numbers in the C locale, so a workbook exported from a list window
// holds numbers a spreadsheet reads. QApplication takes the locale from the environment as
// the desktop's does; the test sets the environment and takes it the same way.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <clocale>
#include <cstdio>
#include <filesystem>

#include "frontends/qt/mdi_window.h"
#include "frontends/qt/qt_front_end.h"
#include "frontends/qt/window_view.h"
#include "host/desktop/application_setup.h"
#include "host/desktop/desktop.h"
#include "host/desktop/desktop_frame.h"
#include "host/desktop/host_settings.h"
#include "host/init_db.h"
#include "host/sign_in.h"
#include "platform/data/database.h"
#include "platform/ui/thread.h"
#include "tests/host/desktop/desktop_fixture.h"

namespace kerv::host::desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string unzip(const fs::path& file, const char* member) {
  std::string out;
  FILE* p = ::popen(("unzip -p '" + file.string() + "' " + member).c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

class DesktopFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication& app = test::application();
    ::setenv("LC_ALL", "es_CO.UTF-8", 1);
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the es_CO.UTF-8 locale is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    setUpApplication(app);

    folder_ = fs::temp_directory_path() / ("kerv-desktop-files-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    test::openDemoDesktop(folder_ / "kerv.db", managers_, session_);
    ASSERT_NE(session_, nullptr);
  }

  void TearDown() override {
    session_.reset();
    data::closeDatabase();
    fs::remove_all(folder_);
    ::unsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
  }

  qt::QtFrontEnd& frontEnd() { return session_->frontEnd(); }

  // The newest window, once one whose title starts with `title` is the newest.
  QWidget* waitWindow(const QString& title) {
    QWidget* view = nullptr;
    test::waitFor(
        [&] {
          const auto open = frontEnd().windows();
          if (open.empty()) return false;
          qt::MdiWindow* sub = frontEnd().subWindow(open.back());
          if (!sub || !sub->windowTitle().startsWith(title)) return false;
          view = sub->widget();
          return view->isEnabled();
        },
        15000);
    return view;
  }

  QMessageBox* waitMessage() {
    QMessageBox* shown = nullptr;
    test::waitFor([&] {
      for (QMessageBox* box : frontEnd().frame()->findChildren<QMessageBox*>())
        if (box->isVisible()) shown = box;
      return shown != nullptr;
    });
    return shown;
  }

  fs::path folder_;
  test::SettingsFolder settings_;
  HostManagers managers_;
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(DesktopFiles, AWorkbookExportedUnderAColombianLocaleHoldsPointDecimals) {
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  char formatted[32];
  std::snprintf(formatted, sizeof formatted, "%.2f", 1950000.55);
  EXPECT_STREQ(formatted, "1950000.55");

  auto* choice = frontEnd().frame()->findChild<QComboBox*>("hostClass");
  choice->setCurrentIndex(choice->findText("Pagar"));
  auto* item = frontEnd().frame()->findChild<QAction*>("KERV:SLCFCTCONT");
  ASSERT_NE(item, nullptr);
  item->trigger();
  QWidget* posting = waitWindow("Compromisos Financieros por Contabilizar");
  ASSERT_NE(posting, nullptr);
  ui::waitIdle(5s);
  auto* exportButton = posting->findChild<QPushButton*>("?EVOEXPORTAR");
  ASSERT_NE(exportButton, nullptr);
  exportButton->click();

  QWidget* exporting = waitWindow("Exportar");
  ASSERT_NE(exporting, nullptr);
  if (auto* formats = exporting->findChild<QComboBox*>("?Formato")) {
    formats->setCurrentIndex(formats->findText("Excel"));
    emit formats->activated(formats->currentIndex());
  } else {
    auto* list = exporting->findChild<QListWidget*>("?Formato");
    ASSERT_NE(list, nullptr);
    QListWidgetItem* excel = list->findItems("Excel", Qt::MatchExactly).value(0);
    ASSERT_NE(excel, nullptr);
    list->setCurrentItem(excel);
    emit list->itemClicked(excel);
  }
  ui::waitIdle(5s);
  QTest::qWait(50);
  auto* file = exporting->findChild<QLineEdit*>("?Archivo");
  ASSERT_NE(file, nullptr);
  file->selectAll();
  QTest::keyClicks(file, QString::fromStdString((folder_ / "ordenes").string()));
  exporting->findChild<QPushButton*>("?Exportar")->click();
  QMessageBox* told = waitMessage();
  ASSERT_NE(told, nullptr);
  EXPECT_TRUE(told->text().startsWith("Se exportó la lista")) << told->text().toStdString();
  told->defaultButton() ? told->defaultButton()->click() : told->buttons().front()->click();

  const fs::path workbook = folder_ / "ordenes.xlsx";
  ASSERT_TRUE(test::waitFor([&] { return fs::exists(workbook); }));
  const std::string sheet = unzip(workbook, "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  const QString xml = QString::fromStdString(sheet);
  EXPECT_FALSE(xml.contains(QRegularExpression(R"(="-?\d+,\d+")"))) << sheet;
  EXPECT_FALSE(xml.contains(QRegularExpression(R"(<v>-?\d+,\d+</v>)"))) << sheet;
  EXPECT_TRUE(xml.contains(QRegularExpression(R"(width="\d+\.\d+")"))) << sheet;
  EXPECT_TRUE(xml.contains("left=\"0.7\"")) << sheet;
}

}  // namespace
}  // namespace kerv::host::desktop
