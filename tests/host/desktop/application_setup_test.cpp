// What every window of the desktop shares: Kerv's icon, its desktop entry, and Qt's own
// texts (a text field's context menu, the file dialog) in Spanish.
#include "host/desktop/application_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "tests/host/desktop/desktop_fixture.h"

namespace kerv::host::desktop {
namespace {

TEST(ApplicationSetup, WindowsShowKervsIconAndQtSpeaksSpanish) {
  QApplication& app = test::application();
  setUpApplication(app);
  EXPECT_EQ(QApplication::desktopFileName(), "kerv");
  ASSERT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull());
  QWidget window;
  EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

  QLineEdit field;
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items << a->text();
  EXPECT_TRUE(items.join("|").contains("Pegar")) << items.join("|").toStdString();
  EXPECT_FALSE(items.join("|").contains("Paste")) << items.join("|").toStdString();
}

}  // namespace
}  // namespace kerv::host::desktop
