/*
 * Dresses the front end's main window with menus, a class selector and the signed-in user's
 * details. The constructor builds all of it once, and open() then places and shows the window. A
 * click on a procedure reads the class selected at that moment and starts the procedure with it.
 * The class and the window's geometry are kept in the INI manager, the first on each change and
 * the second when the front end closes.
 */
#include "host/desktop/desktop_frame.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <array>

#include "frontends/qt/qt_front_end.h"
#include "host/desktop/host_settings.h"
#include "host/desktop/menu_labels.h"
#include "host/desktop/procedure_start.h"
#include "outside/zunel/globals.h"
#include "platform/ui/ini_manager.h"

namespace kerv::host::desktop {
namespace {

// Subsystem n has its name at index n - 1. The length also sets how many menus appear even when
// they have no procedures.
constexpr std::array<const char*, 7> kSubsystemNames = {
    "Núcleo",         "Contabilización", "Órdenes", "Diferidos", "Contabilización de Diferidos",
    "Pagos y Bancos", "Herramientas"};

struct ClassEntry {
  const char* label;
  const char* code;
};
// The label is what the user sees; the code is what the INI file keeps and the procedures receive.
// The first entry is also the fallback for a stored code that matches none.
constexpr std::array<ClassEntry, 3> kClasses = {
    {{"Sin clase", ""}, {"Pagar", "P"}, {"Cobrar", "C"}}};

template <class T>
QString clipped(const T& text) {
  return QString::fromStdString(text.clip());
}

}  // namespace

QString subsystemMenuTitle(int subsystem) {
  // The number doubles as the mnemonic: 2 gives "&2 Contabilización", while 0 or 8 falls outside
  // the names and gives "&Otros".
  if (subsystem < 1 || subsystem > static_cast<int>(kSubsystemNames.size()))
    return QString("&Otros");
  return QString("&%1 %2").arg(subsystem).arg(kSubsystemNames[subsystem - 1]);
}

// The window is the Qt parent, so this object is deleted with it. The order of the calls is the
// order of the menus on the bar.
DesktopFrame::DesktopFrame(qt::QtFrontEnd& frontEnd, ui::IniManager& ini)
    : QObject(frontEnd.frame()), frontEnd_(frontEnd), ini_(ini) {
  addFileMenu();
  addProcedureMenus();
  addWindowMenu();
  addClassChoice();
  showSignedIn();
  connect(&frontEnd_, &qt::QtFrontEnd::closed, this, [this] {
    // The geometry is binary, so it is stored as Base64 text, which open() decodes.
    const QByteArray place = frontEnd_.frame()->saveGeometry().toBase64();
    ini_.Update(kHostSection, kFrameKey, place.toStdString());
  });
}

QMenu* DesktopFrame::subsystemMenu(int subsystem) const {
  const auto it = menus_.find(subsystem);
  return it == menus_.end() ? nullptr : it->second;
}

// Needs the combo box that addClassChoice() creates, so it cannot be called before that step.
std::string DesktopFrame::hostClass() const {
  return classChoice_->currentData().toString().toStdString();
}

void DesktopFrame::addFileMenu() {
  QMainWindow* frame = frontEnd_.frame();
  QMenu* file = frame->menuBar()->addMenu("&Archivo");
  file->setObjectName("menuArchivo");
  QAction* quit = file->addAction("&Salir");
  quit->setShortcut(QKeySequence::Quit);
  // Leaving through the menu closes the window, so it takes the same path as the window's own
  // close button.
  connect(quit, &QAction::triggered, frame, &QMainWindow::close);
}

void DesktopFrame::addProcedureMenus() {
  const auto procedures = startableProcedures();
  std::map<int, std::vector<core::ExportedProcedure>> shown;
  // Indexing alone creates an empty list for each named subsystem; the next loop fills in those
  // that have procedures. The map keeps the numbers sorted, so a subsystem above 7 gets its menu
  // after the named ones.
  for (int subsystem = 1; subsystem <= static_cast<int>(kSubsystemNames.size()); ++subsystem)
    shown[subsystem];
  for (const auto& [subsystem, list] : procedures) shown[subsystem] = list;

  for (const auto& [subsystem, list] : shown) {
    QMenu* menu = frontEnd_.frame()->menuBar()->addMenu(subsystemMenuTitle(subsystem));
    menu->setObjectName(QString("menuSubsystem%1").arg(subsystem));
    menus_[subsystem] = menu;
    if (list.empty()) {
      menu->addAction("(sin procedimientos)")->setEnabled(false);
      continue;
    }
    const std::vector<QString> labels = menuLabels(list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const core::ExportedProcedure& procedure = list[i];
      QAction* action = menu->addAction(labels[i]);
      action->setObjectName(QString::fromStdString(procedure.name));
      action->setStatusTip(QString::fromStdString(procedure.name));
      // The procedure is captured by value because the lists are gone once this function returns.
      // The class is read on the click, not when the menu is built.
      connect(action, &QAction::triggered, this,
              [this, procedure] { startProcedure(procedure, hostClass()); });
    }
  }
}

void DesktopFrame::addWindowMenu() {
  QMenu* window = frontEnd_.frame()->menuBar()->addMenu("&Ventana");
  window->setObjectName("menuVentana");
  // The list of open windows is rebuilt each time the menu is about to show, so nothing has to
  // track windows as they open, close or change title.
  connect(window, &QMenu::aboutToShow, this, [this, window] { fillWindowMenu(window); });
  fillWindowMenu(window);
}

void DesktopFrame::fillWindowMenu(QMenu* window) {
  window->clear();
  QMdiArea* area = frontEnd_.area();
  connect(window->addAction("&Cascada"), &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
  connect(window->addAction("&Mosaico"), &QAction::triggered, area, &QMdiArea::tileSubWindows);
  const QList<QMdiSubWindow*> open = area->subWindowList();
  if (open.isEmpty()) return;
  window->addSeparator();
  auto* group = new QActionGroup(window);
  int number = 0;
  for (QMdiSubWindow* sub : open) {
    ++number;
    QString title = sub->windowTitle();
    // A single '&' in a title would be taken as a mnemonic; doubled, it shows as itself.
    title.replace('&', "&&");
    // The first nine windows get their digit as mnemonic, such as "&3 Pagos"; from the tenth on
    // the title stands alone.
    const QString label = number < 10 ? QString("&%1 %2").arg(number).arg(title) : title;
    QAction* item = window->addAction(label);
    item->setObjectName("openWindow");
    item->setCheckable(true);
    item->setChecked(sub == area->activeSubWindow());
    group->addAction(item);
    // The window may be destroyed while the item still exists; the QPointer then turns null and
    // the click does nothing.
    connect(item, &QAction::triggered, area, [area, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) area->setActiveSubWindow(sub);
    });
  }
}

void DesktopFrame::addClassChoice() {
  QToolBar* bar = frontEnd_.frame()->addToolBar("Clase");
  bar->setObjectName("classBar");
  bar->setMovable(false);
  bar->addWidget(new QLabel(" Clase : "));
  classChoice_ = new QComboBox;
  classChoice_->setObjectName("hostClass");
  classChoice_->setToolTip("Clase de documento de la contabilización, las órdenes y los pagos");
  for (const ClassEntry& entry : kClasses) classChoice_->addItem(entry.label, QString(entry.code));
  const QString saved = QString::fromStdString(ini_.Fetch(kHostSection, kClassKey));
  // findData gives -1 for an unknown code, which max turns into 0, "Sin clase"; a saved "P" gives
  // 1. This runs before the connection below, so restoring the choice does not write it back.
  classChoice_->setCurrentIndex(std::max(0, classChoice_->findData(saved)));
  connect(classChoice_, &QComboBox::currentIndexChanged, this, [this] {
    const data::WholeFileResult saved = ini_.Update(kHostSection, kClassKey, hostClass());
    if (!saved.ok()) {
      QMessageBox::warning(frontEnd_.frame(), "Kerv", QString::fromStdString(saved.message));
    }
  });
  bar->addWidget(classChoice_);
}

void DesktopFrame::open() {
  QMainWindow* frame = frontEnd_.frame();
  const QByteArray saved =
      QByteArray::fromBase64(QByteArray::fromStdString(ini_.Fetch(kHostSection, kFrameKey)));
  // An empty setting or one Qt cannot restore leads to the full available area of the window's
  // screen, or of the primary screen when the window has none.
  if (saved.isEmpty() || !frame->restoreGeometry(saved)) {
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    frame->setGeometry(screen->availableGeometry());
  }
  frame->show();
}

void DesktopFrame::showSignedIn() {
  const QString company = clipped(GLO::EMPRESA);
  QMainWindow* frame = frontEnd_.frame();
  frame->setWindowTitle(company);
  // The five values go in through one arg call, so a "%1" inside a company name is not taken for a
  // placeholder. The globals are read once, and later changes to them do not reach this label.
  auto* who = new QLabel(QString("Compañía %1 %2  ·  Usuario %3  ·  Periodo %4-%5")
                             .arg(clipped(GLO::CIAUSR), company, clipped(GLO::USUARIO),
                                  clipped(GLO::ANO), clipped(GLO::MES)));
  who->setObjectName("signedIn");
  frame->statusBar()->addPermanentWidget(who);
}

}  // namespace kerv::host::desktop
