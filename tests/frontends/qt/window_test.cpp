// Windows of procedures shown by the desktop front end: their controls, the events a user's
// clicks and keys post, changes made by the procedure, windows over windows and their place.
#include "platform/ui/window.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "frontends/qt/dialog_units.h"
#include "frontends/qt/mdi_window.h"
#include "frontends/qt/rows_model.h"
#include "frontends/qt/window_view.h"
#include "platform/ui/column.h"
#include "platform/ui/thread.h"
#include "tests/frontends/qt/qt_fixture.h"

namespace kerv::qt {
namespace {

using namespace std::chrono_literals;
using ui::EventKind;

// Each test starts a procedure that owns a ui::Window and its accept loop, then acts as the user:
// it finds the Qt widgets by control name, clicks and types, and waits for the screen to follow.
// What the procedure saw goes into records held by shared pointers, which outlive a test left
// early and are compared once run->wait() succeeds. The procedure runs alongside the test body, so
// effects are waited for rather than checked at once. The loops that the test ends from outside
// leave on either close event, which this helper recognises.
bool closes(const ui::Event& e) {
  return e.kind == EventKind::CloseWindow || e.kind == EventKind::CloseDown;
}

TEST_F(QtFrontEndTest, AWindowShowsItsControlsAndTheUsersClicksReachItsProcedure) {
  struct Seen {
    std::string name;
    int alerts = 0;
    int tabShown = 0;
  };
  auto seen = std::make_shared<Seen>();
  auto run = ui::start([seen] {
    // These variables are bound to the controls. They are declared before the window, so they are
    // destroyed after it.
    std::string name = "Ana", kind = "Cobrar", other = "texto";
    double marked = 0;
    ui::Window w("Datos del Tercero");
    w.prompt("?Prompt:Nombre", "Nombre :");
    w.entry("?LOC:NOMBRE", name, "@s20");
    w.choice("?LOC:TIPO", kind, "Pagar|Cobrar");
    w.check("?LOC:MARCA", "Marcado", marked);
    w.sheet("?Sheet");
    w.tab("?Tab1", "General", "?Sheet");
    w.tab("?Tab2", "Otros", "?Sheet");
    w.string("?LOC:OTRO", other).inside("?Tab2");
    w.button("?Cambiar", "Cambiar");
    w.button("?Ok", "&Aceptar", "Aceptar.ICO");
    w.alert(ui::keys::AltF11);
    w.open();
    while (w.accept()) {
      const ui::Event& e = w.event();
      if (e.kind == EventKind::AlertKey) ++seen->alerts;
      // Tabs count from 1 here and from 0 in Qt: the test's setCurrentIndex(1) is recorded as 2.
      if (e.kind == EventKind::TabChanged) seen->tabShown = w.control("?Sheet").selected();
      if (e.kind == EventKind::Accepted && e.control == "?Cambiar") {
        // The assignment changes the variable; display() is what brings the new value to the entry
        // on the screen.
        name = "Beto";
        w.display("?LOC:NOMBRE");
        w.control("?LOC:MARCA").hide();
        w.control("?Tab2").disable();
      }
      if (e.kind == EventKind::Accepted && e.control == "?Ok") {
        // Brings what the controls hold into the bound variables. It comes before name is copied,
        // so that the text typed last is the one recorded.
        w.update();
        seen->name = name;
        break;
      }
      if (closes(e)) break;
    }
  });

  // The first widget is waited for and asserted, since a null here would crash the checks that
  // follow. The pointer is kept to prove later that the same widget is still in use.
  auto* entry = waitWidget<QLineEdit>("?LOC:NOMBRE");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(), "Ana");
  EXPECT_EQ(waitWidget<QLabel>("?Prompt:Nombre")->text(), "Nombre :");
  EXPECT_EQ(waitWidget<QComboBox>("?LOC:TIPO")->currentText(), "Cobrar");
  auto* check = waitWidget<QCheckBox>("?LOC:MARCA");
  EXPECT_EQ(check->text(), "Marcado");
  EXPECT_FALSE(check->isChecked());
  auto* sheet = waitWidget<QTabWidget>("?Sheet");
  ASSERT_EQ(sheet->count(), 2);
  EXPECT_EQ(sheet->tabText(1), "Otros");
  auto* ok = waitWidget<QPushButton>("?Ok");
  EXPECT_EQ(ok->text(), "&Aceptar");
  EXPECT_FALSE(ok->icon().isNull());
  EXPECT_EQ(frontEnd().area()->subWindowList().front()->windowTitle(), "Datos del Tercero");

  sheet->setCurrentIndex(1);  // as a click on the tab does
  QTest::mouseClick(waitWidget<QPushButton>("?Cambiar"), Qt::LeftButton);
  // The click returns before the procedure has handled it, so the new text is the sign that the
  // change has come back to the screen.
  ASSERT_TRUE(waitFor([&] { return entry->text() == "Beto"; }));
  EXPECT_TRUE(waitFor([&] { return check->isHidden() && !sheet->isTabEnabled(1); }));
  EXPECT_EQ(waitWidget<QLineEdit>("?LOC:NOMBRE"), entry) << "updated in place, not rebuilt";

  // A widget receives keyboard focus only in an active window, so the frame is activated before
  // the button is given the focus.
  frontEnd().frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frontEnd().frame()));
  ok->setFocus();
  QTest::keyClick(ok, Qt::Key_F11, Qt::AltModifier);
  QTest::keyClick(ok, Qt::Key_F12, Qt::AltModifier);  // not asked for: never posted

  // Selecting first makes the typing replace "Beto"; without it the name could come out as a mix
  // of both.
  entry->selectAll();
  QTest::keyClicks(entry, "Carla");
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(seen->name, "Carla");
  EXPECT_EQ(seen->alerts, 1);
  EXPECT_EQ(seen->tabShown, 2);
  // The procedure can finish before the front end has removed its window, so this is waited for as
  // well.
  EXPECT_TRUE(waitFor([&] { return frontEnd().windows().empty(); }));
}

// A column is hidden when it says so, whatever its width; one without a width shows at its
// picture's.
TEST_F(QtFrontEndTest, AListHidesTheColumnsDeclaredHiddenAndShowsTheOthersWithTheirWidth) {
  // Three cases in one list: a column hidden by its flag although its picture is wide, one with no
  // width given, and one with a width of 0. The last two must still show.
  auto run = ui::start([] {
    ui::Window w("Autorizar Ordenes");
    w.list("?LIST1")
        .columns({ui::column({.heading = "Consecutivo", .picture = "@s50", .hidden = true}),
                  ui::column({.heading = "Tercero", .picture = "@s20"}),
                  {"Valor", 0, "@n17.2", ui::Align::Right}})
        .from({[] { return std::size_t{1}; },
               [](std::size_t, ui::RowWriter& out) { out.cell("C1").cell("900").cell(5.0); }});
    w.open();
    while (w.accept()) {
      if (closes(w.event())) break;
    }
  });
  auto* table = waitWidget<QTableView>("?LIST1");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }));
  EXPECT_TRUE(table->isColumnHidden(0));
  // Both visible columns lack a usable declared width, so a width above 24 pixels has to come from
  // elsewhere than the declaration.
  for (int column : {1, 2}) {
    EXPECT_FALSE(table->isColumnHidden(column)) << column;
    EXPECT_GT(table->columnWidth(column), 24) << column;
  }
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Tercero");
  frontEnd().subWindow(frontEnd().windows().front())->close();
  ASSERT_TRUE(run->wait(5s));
}

TEST_F(QtFrontEndTest, AClickOnARowMarksItAndTheEnterKeyDoesNot) {
  struct Seen {
    std::vector<int> accepted, selections;
    std::vector<bool> marks;
  };
  // Key codes of the Accepted and NewSelection events in order of arrival, and the marks as they
  // stood when the loop ended.
  auto seen = std::make_shared<Seen>();
  auto run = ui::start([seen] {
    struct Line {
      std::string code;
      bool marked = false;
    };
    // Declared before the window because the row source reads it by reference and must not outlive
    // it.
    std::vector<Line> lines{{"A-01"}, {"B-02"}, {"C-03"}};
    ui::Window w("Marcar Ordenes");
    w.list("?LIST1")
        .columns({{"", 10, "", ui::Align::Left, true}, {"Codigo", 40, "@s10", ui::Align::Left}})
        .icons({"BoxOn.ico", "BoxOff.ico"})
        .from({[&] { return lines.size(); },
               [&](std::size_t i, ui::RowWriter& out) {
                 // Row i counts from 1, and so do the icons: 1 for a marked line, 2 for an
                 // unmarked one.
                 out.cell("").icon(lines[i - 1].marked ? 1 : 2).cell(lines[i - 1].code);
               }});
    w.open();
    while (w.accept()) {
      const ui::Event& e = w.event();
      if (e.kind == EventKind::NewSelection) seen->selections.push_back(e.keyCode);
      if (e.kind == EventKind::Accepted && e.control == "?LIST1") {
        seen->accepted.push_back(e.keyCode);
        // Enter on a row is Accepted as well; the key code is what tells the two apart, and only
        // the click flips the mark.
        if (e.keyCode == ui::keys::MouseLeft) {
          Line& l = lines[static_cast<std::size_t>(w.control("?LIST1").selected() - 1)];
          l.marked = !l.marked;
          // Has the list read its rows again, without which the old icon would stay on the screen.
          w.display("?LIST1");
        }
      }
      if (closes(e)) break;
    }
    for (const Line& l : lines) seen->marks.push_back(l.marked);
  });

  auto* table = waitWidget<QTableView>("?LIST1");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(waitFor([&] { return table->model()->rowCount() == 3; }));
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Codigo");
  EXPECT_EQ(table->model()->index(1, 1).data().toString(), "B-02");
  const ui::WindowId id = frontEnd().windows().front();
  // Reads the icon number from the view's snapshot, not from the painted cell. The row counts from
  // 0 here, so iconOf(1) is the line B-02.
  auto iconOf = [&](int row) {
    return (*frontEnd().view(id)->snapshot().control("?LIST1")->rows)[row].cells[0].icon;
  };
  EXPECT_EQ(iconOf(1), 2);

  // visualRect gives viewport coordinates, so the click has to be sent to the viewport and not to
  // the table itself.
  const QRect second = table->visualRect(table->model()->index(1, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
  ASSERT_TRUE(waitFor([&] { return iconOf(1) == 1; })) << "the clicked row is marked";
  EXPECT_FALSE(table->model()->index(1, 0).data(Qt::DecorationRole).isNull());

  // Down moves from B-02 to C-03 and posts a selection; Return then accepts C-03 and must leave it
  // unmarked.
  QTest::keyClick(table, Qt::Key_Down);
  QTest::keyClick(table, Qt::Key_Return);
  // Waits until the view reports row 3, counting from 1, so that the window is not closed before
  // the move has come through.
  ASSERT_TRUE(
      waitFor([&] { return frontEnd().view(id)->snapshot().control("?LIST1")->selected == 3; }));
  frontEnd().subWindow(id)->close();
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(seen->accepted, (std::vector<int>{ui::keys::MouseLeft, ui::keys::EnterKey}));
  EXPECT_EQ(seen->selections, (std::vector<int>{ui::keys::MouseLeft, ui::keys::DownKey}));
  // The click marked B-02. A true in the third place would mean that Enter had flipped C-03.
  EXPECT_EQ(seen->marks, (std::vector<bool>{false, true, false}));
}

// Home and End go to the first and last row of a list (not sideways), letters and digits
// typed on it reach the procedure, and Esc closes the window.
TEST_F(QtFrontEndTest, KeysOnAListReachTheProcedureAndEscClosesTheWindow) {
  // What the procedure records: the row selected after each move, whether CloseWindow arrived, and
  // the key codes accepted on the list.
  auto selections = std::make_shared<std::vector<int>>();
  auto closed = std::make_shared<bool>(false);
  auto typed = std::make_shared<std::vector<int>>();
  auto run = ui::start([selections, closed, typed] {
    std::vector<std::string> codes{"A-01", "B-02", "C-03", "D-04"};
    ui::Window w("Lista de Codigos");
    w.list("?LIST1")
        .columns({{"Codigo", 40, "@s10", ui::Align::Left}, {"Otro", 40, "@s10", ui::Align::Left}})
        .from({[&] { return codes.size(); },
               [&](std::size_t i, ui::RowWriter& out) {
                 out.cell(codes[i - 1]).cell(codes[i - 1]);
               }});
    w.open();
    while (w.accept()) {
      const ui::Event& e = w.event();
      // Rows count from 1, so End on these four codes records 4 and Home records 1, while Qt's
      // currentIndex() gives 3 and 0.
      if (e.kind == EventKind::NewSelection) selections->push_back(w.control("?LIST1").selected());
      if (e.kind == EventKind::Accepted && e.control == "?LIST1") typed->push_back(e.keyCode);
      if (e.kind == EventKind::CloseWindow) *closed = true;
      if (closes(e)) break;
    }
  });
  auto* table = waitWidget<QTableView>("?LIST1");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(waitFor([&] { return table->model()->rowCount() == 4; }));
  table->setFocus();
  QTest::keyClick(table, Qt::Key_End);
  // Home is pressed only after End has taken effect, which gives two separate moves to record.
  ASSERT_TRUE(waitFor([&] { return table->currentIndex().row() == 3; }));
  QTest::keyClick(table, Qt::Key_Home);
  // Typed on only once the procedure has taken both moves and the list shows what it holds: a
  // view of the procedure's from before the Home key may still be on its way until then.
  ASSERT_TRUE(waitFor([&] { return selections->size() == 2 && table->currentIndex().row() == 0; }));
  EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
  // C is the first letter of C-03, so the table's built-in keyboard search would move to row 2;
  // the check below expects row 0.
  QTest::keyClick(table, Qt::Key_C);  // for the list's step locator
  QTest::keyClick(table, Qt::Key_7);
  ASSERT_TRUE(waitFor([&] { return typed->size() == 2; }));
  EXPECT_EQ(table->currentIndex().row(), 0) << "the list does not jump by itself";
  QTest::keyClick(table, Qt::Key_Escape);
  ASSERT_TRUE(run->wait(5s)) << "Esc closes the window";
  EXPECT_TRUE(*closed);
  EXPECT_EQ(*selections, (std::vector<int>{4, 1}));
  // Letters arrive as the upper-case character even though C was sent without Shift.
  EXPECT_EQ(*typed, (std::vector<int>{'C', '7'}));
}

// A window the user never moved still learns where it was shown and how big, so that the
// place saved for it is real.
TEST_F(QtFrontEndTest, AWindowNeverMovedKnowsItsPlaceWhenItCloses) {
  // Filled after the loop has ended but while the window object still exists. It is shared with
  // the test, which reads it once the procedure is over.
  auto place = std::make_shared<ui::Geometry>();
  auto run = ui::start([place] {
    ui::Window w("Ventana Quieta");
    w.button("?Close", "Cerrar");
    w.open();
    while (w.accept())
      if (closes(w.event())) break;
    *place = w.geometry();
  });
  ASSERT_NE(waitWidget<QPushButton>("?Close"), nullptr);
  // Closed with no move or resize before it, so any size recorded comes from how the window was
  // first shown.
  frontEnd().subWindow(frontEnd().windows().front())->close();
  ASSERT_TRUE(run->wait(5s));
  EXPECT_GT(place->width, 0);
  EXPECT_GT(place->height, 0);
}

// A progress window has room for its title and for the line it shows.
TEST_F(QtFrontEndTest, AProgressWindowFitsItsTitleAndItsLine) {
  // The title and the line are both longer than the button's caption, so a window sized by its
  // button alone would cut them off.
  auto run = ui::start([] {
    std::string line = "Actualizando Saldos de Cuentas 2026";
    ui::Window w("Generando Reporte ...");
    w.progress("?Progreso", 0, 100);
    w.string("?Texto", line);
    w.button("?Cancelar", "Cancelar");
    w.open();
    while (w.accept())
      if (closes(w.event())) break;
  });
  auto* label = waitWidget<QLabel>("?Texto");
  ASSERT_NE(label, nullptr);
  // The width is measured only after the label holds the whole line; measured earlier, the check
  // could pass on a shorter text.
  ASSERT_TRUE(waitFor([&] { return label->text() == "Actualizando Saldos de Cuentas 2026"; }));
  MdiWindow* sub = frontEnd().subWindow(frontEnd().windows().front());
  // horizontalAdvance is the width of the text in the label's own font, so the check holds
  // whatever font the desktop uses.
  EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
  // The title must fit with 60 pixels to spare, since a title bar holds more than its text.
  EXPECT_GT(sub->width(), sub->fontMetrics().horizontalAdvance("Generando Reporte ...") + 60);
  // The picture is an extra: the checks run with or without the folder being named.
  if (const QByteArray folder = qgetenv("KERV_SCREENSHOT_DIR"); !folder.isEmpty())
    sub->grab().save(QString::fromUtf8(folder) + "/progress-window.png");
  sub->close();
  ASSERT_TRUE(run->wait(5s));
}

// Gives colours to one cell of four and checks that cell, its neighbour in the same row and the
// cell below it.
TEST_F(QtFrontEndTest, ACellShowsItsOwnColoursAndTheOthersTheLists) {
  auto run = ui::start([] {
    ui::Window w("Dias Vencidos");
    w.list("?BROWSE:1")
        .columns({{"Factura", 40, "@s10"}, {"-", 20, "@n4"}})
        .from({[] { return std::size_t{2}; },
               [](std::size_t i, ui::RowWriter& out) {
                 out.cell(i == 1 ? "F-1" : "F-2").cell(i == 1 ? 3.0 : 0.0);
                 // The colours go to the cell written last, which is the second one of row 1. Red
                 // is the low byte and green the next, so 0xFF is red and 0xFFFF is yellow. The
                 // order is text, background, selected text, selected background.
                 if (i == 1) out.colors({0xFF, 0xFFFF, 0xFFFF, 0xFF});  // red on yellow
               }});
    w.open();
    while (w.accept()) {
      if (closes(w.event())) break;
    }
  });
  auto* table = waitWidget<QTableView>("?BROWSE:1");
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(waitFor([&] { return table->model()->rowCount() == 2; }));
  const QModelIndex late = table->model()->index(0, 1);
  EXPECT_EQ(late.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(late.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
  // Selected, the cell swaps its colours: yellow text on red.
  EXPECT_EQ(late.data(RowsModel::kSelectedTextRole).value<QColor>(), QColor(255, 255, 0));
  EXPECT_EQ(late.data(RowsModel::kSelectedBackgroundRole).value<QColor>(), QColor(255, 0, 0));
  // An invalid value means that the model has no colour to give, which leaves the cell to the
  // list's own.
  EXPECT_FALSE(table->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(table->model()->index(1, 1).data(Qt::ForegroundRole).isValid());
  // Qt's standard delegate does not read roles defined by a program, so the selected colours
  // depend on this delegate being installed.
  EXPECT_NE(dynamic_cast<CellColorsDelegate*>(table->itemDelegate()), nullptr);
  frontEnd().subWindow(frontEnd().windows().front())->close();
  ASSERT_TRUE(run->wait(5s));
}

// The procedure opens a child window from inside the parent's loop, so the parent takes no events
// of its own until the child's loop ends.
TEST_F(QtFrontEndTest, AWindowOverAnotherOfItsThreadDisablesItAndThePlaceGoesBackAtClose) {
  auto placeAtClose = std::make_shared<ui::Geometry>();
  auto run = ui::start([placeAtClose] {
    ui::Window parent("Padre");
    parent.button("?Abrir", "Abrir");
    parent.open();
    while (parent.accept()) {
      const ui::Event& e = parent.event();
      if (e.kind == EventKind::Accepted && e.control == "?Abrir") {
        ui::Window child("Hija");
        child.button("?Cerrar", "Cerrar");
        child.open();
        // Ends on the child's first Accepted, which its one button posts. The child then goes out
        // of scope and its window closes.
        while (child.accept() && !(child.event().kind == EventKind::Accepted)) {
        }
      }
      if (closes(e)) {
        *placeAtClose = parent.geometry();
        break;
      }
    }
  });

  auto* open = waitWidget<QPushButton>("?Abrir");
  ASSERT_NE(open, nullptr);
  const ui::WindowId parentId = frontEnd().windows().front();
  QTest::mouseClick(open, Qt::LeftButton);
  auto* close = waitWidget<QPushButton>("?Cerrar");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(frontEnd().view(parentId)->isEnabled());
  frontEnd().subWindow(parentId)->close();  // covered: the close button does nothing
  QTest::mouseClick(close, Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return frontEnd().windows().size() == 1; }));
  EXPECT_TRUE(frontEnd().view(parentId)->isEnabled());
  // Shows that the earlier close of the covered parent was dropped and not kept for later: the
  // parent's loop is still running.
  EXPECT_FALSE(run->finished());

  MdiWindow* sub = frontEnd().subWindow(parentId);
  // In pixels, while the procedure sees dialog units; the expected place is therefore converted
  // with the application's font, and it is read back from the window before that closes.
  sub->setGeometry(150, 90, 420, 260);
  const ui::Geometry expected = DialogUnits(QApplication::font()).toUnits(sub->geometry());
  sub->close();
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(*placeAtClose, expected);
  EXPECT_GT(placeAtClose->x, 0);
}

// A lookup or an export opened over a maximized window opens as a normal window with its
// title bar, over its caller, and the frame keeps its own title; a window the user starts
// from the menus follows the maximized desktop.
TEST_F(QtFrontEndTest, AWindowOverAMaximizedOneOpensNormalOverItsCaller) {
  // Gives the area a known size, large enough for the child to be expected wholly inside it.
  frontEnd().frame()->resize(1000, 700);
  // Read before any window opens, because a maximized subwindow can add its own title to the
  // frame's.
  const QString frameTitle = frontEnd().frame()->windowTitle();
  auto run = ui::start([] {
    ui::Window parent("Lista Grande");
    parent.button("?Abrir", "Abrir");
    parent.open();
    while (parent.accept()) {
      const ui::Event& e = parent.event();
      if (e.kind == EventKind::Accepted && e.control == "?Abrir") {
        ui::Window child("Exportar Lista Grande");
        child.button("?Cerrar", "Cerrar");
        child.open();
        while (child.accept() && !(child.event().kind == EventKind::Accepted)) {
        }
      }
      if (closes(e)) break;
    }
  });
  auto* open = waitWidget<QPushButton>("?Abrir");
  ASSERT_NE(open, nullptr);
  MdiWindow* parent = frontEnd().subWindow(frontEnd().windows().front());
  // Maximized before the click, so the child opens over a caller that already fills the area.
  parent->showMaximized();
  QTest::mouseClick(open, Qt::LeftButton);
  ASSERT_NE(waitWidget<QPushButton>("?Cerrar"), nullptr);
  ASSERT_TRUE(waitFor([&] { return frontEnd().windows().size() == 2; }));
  // The parent was opened first and stays at the front of the list, so the last one is the child.
  MdiWindow* child = frontEnd().subWindow(frontEnd().windows().back());
  EXPECT_FALSE(child->isMaximized());
  EXPECT_TRUE(parent->isMaximized());
  EXPECT_EQ(frontEnd().area()->activeSubWindow(), child);
  EXPECT_FALSE(frontEnd().frame()->windowTitle().contains("Exportar"))
      << frontEnd().frame()->windowTitle().toStdString();
  // Compares only the beginning, since the maximized parent's title may follow the frame's own.
  EXPECT_TRUE(frontEnd().frame()->windowTitle().startsWith(frameTitle));
  // Subwindows are placed relative to the area's viewport, so its rectangle and the child's
  // geometry can be compared directly.
  const QRect inside = frontEnd().area()->viewport()->rect();
  EXPECT_TRUE(inside.contains(child->geometry())) << "the child opens inside the area";

  // The child goes first: while it covers the parent, closing the parent has no effect.
  QTest::mouseClick(waitWidget<QPushButton>("?Cerrar"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return frontEnd().windows().size() == 1; }));
  parent->close();
  ASSERT_TRUE(run->wait(5s));
}

// A list takes the room the user gives its window.
TEST_F(QtFrontEndTest, AListGrowsWithItsWindow) {
  // The list sits in a tab of a sheet, so the added room has to pass through both before it
  // reaches the list.
  auto run = ui::start([] {
    ui::Window w("Lista que Crece");
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Nombre", "?SHEET1");
    w.list("?LIST1")
        .columns({{"Nombre", 80, "@s20", ui::Align::Left}})
        .from({[] { return std::size_t{2}; },
               [](std::size_t i, ui::RowWriter& out) { out.cell(i == 1 ? "Ana" : "Luis"); }})
        .inside("?TAB1");
    w.button("?Close", "Cerrar");
    w.open();
    while (w.accept())
      if (closes(w.event())) break;
  });
  auto* list = waitWidget<QTableView>("?LIST1");
  ASSERT_NE(list, nullptr);
  MdiWindow* sub = frontEnd().subWindow(frontEnd().windows().front());
  // Lets the first layout settle; a size taken too soon would make the growth below come out
  // wrong.
  QTest::qWait(50);
  const QSize before = list->size();
  // The window grows by 200 by 150 pixels, and the list must gain at least 190 by 140: nearly all
  // of it, with 10 pixels of slack each way.
  sub->resize(sub->width() + 200, sub->height() + 150);
  ASSERT_TRUE(waitFor([&] { return list->height() >= before.height() + 140; }))
      << list->height() << " after " << before.height();
  EXPECT_GE(list->width(), before.width() + 190);
  sub->close();
  ASSERT_TRUE(run->wait(5s));
}

}  // namespace
}  // namespace kerv::qt
