// Message boxes, the halt message, and closing the frame while procedures wait.
#include "platform/ui/message.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <optional>

#include "platform/ui/thread.h"
#include "platform/ui/window.h"
#include "tests/frontends/qt/qt_fixture.h"

namespace kerv::qt {
namespace {

using namespace std::chrono_literals;

// Runs procedures that block on a message, a file dialog or a window while the test finds the Qt
// widgets they show and acts on them. Each procedure is started with ui::start, and its answer
// comes back through shared state that is read after wait succeeds. The order matters: a widget
// must be waited for before it is clicked, and the procedure must have finished before its result
// is read.
TEST_F(QtFrontEndTest, AMessageBoxShowsTheQuestionAndItsButtonAnswersIt) {
  // Shared and captured by value because a failed ASSERT leaves the test at once, while the
  // procedure may still be running and about to write its answer.
  auto answer = std::make_shared<ui::Button>(ui::NoButton);
  auto run = ui::start([answer] {
    *answer = ui::message("Primera linea|Segunda linea", "Confirmar", ui::Icon::Question,
                          ui::Yes | ui::No, ui::No);
  });
  QMessageBox* box = waitMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Primera linea\nSegunda linea");
  EXPECT_EQ(box->windowTitle(), "Confirmar");
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->buttons().size(), 2);
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->objectName(), "No");

  // The button is found by its object name, so the test does not depend on the caption. Yes is not
  // the default, so the answer must come from this click.
  QTest::mouseClick(box->findChild<QPushButton*>("Yes"), Qt::LeftButton);
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(*answer, ui::Yes);
  EXPECT_TRUE(waitFor([] { return !anyMessageBoxShown(); }));
}

TEST_F(QtFrontEndTest, TheHaltMessageGoesOnOrEndsTheApplication) {
  struct Case {
    const char* button;
    bool wentOn;
  };
  // Ignore has to come first: Abort ends the application and closes the frame, and no second case
  // could run after it.
  for (const Case& c : {Case{"Ignore", true}, Case{"Abort", false}}) {
    SCOPED_TRACE(c.button);
    auto wentOn = std::make_shared<std::atomic<bool>>(false);
    bool halted = false;
    auto connection = QObject::connect(&frontEnd(), &QtFrontEnd::halted, [&] { halted = true; });
    auto run = ui::start([wentOn] {
      ui::stop("No se pudo abrir la tabla CIG");
      *wentOn = true;
    });
    QMessageBox* box = waitMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "No se pudo abrir la tabla CIG");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    QTest::mouseClick(box->findChild<QPushButton*>(c.button), Qt::LeftButton);
    // The procedure finishes in both cases. After Abort, ui::stop does not return to it, so the
    // assignment that follows is never reached.
    ASSERT_TRUE(run->wait(5s));
    EXPECT_EQ(*wentOn, c.wentOn);
    // Ignore expects no signal, so waitFor must time out, and 200 ms keeps that short. Abort
    // expects one and allows up to 5000 ms for it.
    EXPECT_EQ(waitFor([&] { return halted; }, c.wentOn ? 200 : 5000), !c.wentOn);
    // The slot refers to the local flag of this pass, so it must be disconnected before the flag
    // goes out of scope.
    QObject::disconnect(connection);
  }
  EXPECT_TRUE(waitFor([&] { return !frontEnd().frame()->isVisible(); })) << "the frame closed";
}

TEST_F(QtFrontEndTest, AFileDialogOffersTheFiltersAndAnswersTheFileChosen) {
  auto chosen = std::make_shared<std::optional<std::string>>();
  auto run = ui::start([chosen] {
    ui::FileDialog d;
    d.title = "Guardar lista";
    d.mode = ui::FileDialog::Mode::Save;
    d.path = "/tmp/lista.csv";
    d.filters = {{"Texto", "*.txt;*.csv"}, {"Todos", "*.*"}};
    *chosen = ui::pickFile(d);
  });
  auto* dialog = waitWidget<QFileDialog>("fileDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Guardar lista");
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  // Patterns separated by semicolons become separated by spaces, as Qt expects. "*.*" becomes "*",
  // since the former would leave out names without a dot.
  EXPECT_EQ(dialog->nameFilters(), (QStringList{"Texto (*.txt *.csv)", "Todos (*)"}));
  // This is the name edit inside Qt's own file dialog; a native dialog of the platform would have
  // no such child to find.
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText("/tmp/kerv-qt-lista.csv");  // as typed
  // QFileDialog makes accept protected while it is public in QDialog, hence the cast. The call is
  // virtual, so the file dialog's own version still runs.
  static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  ASSERT_TRUE(run->wait(5s));
  EXPECT_EQ(*chosen, "/tmp/kerv-qt-lista.csv");
}

TEST_F(QtFrontEndTest, ClosingTheFrameEndsTheProceduresThatWait) {
  auto inWindow = ui::start([] {
    ui::Window w("Esperando");
    w.button("?Ok", "Aceptar");
    w.open();
    while (w.accept()) {
      if (w.event().kind == ui::EventKind::CloseDown) break;
    }
  });
  auto onMessage =
      ui::start([] { ui::message("¿Desea continuar?", "", ui::Icon::Question, ui::Yes | ui::No); });
  // Both procedures must be waiting before the frame is closed, one in its accept loop and one
  // inside a message; otherwise the test could miss one of the two cases.
  ASSERT_NE(waitWidget("?Ok"), nullptr);
  ASSERT_NE(waitMessageBox(), nullptr);
  bool closed = false;
  QObject::connect(&frontEnd(), &QtFrontEnd::closed, [&] { closed = true; });

  // The first close is refused and only asks the procedures to end. The frame goes away later by
  // itself, once both have finished, without a second call.
  EXPECT_FALSE(frontEnd().frame()->close()) << "first the procedures end";
  EXPECT_TRUE(waitFor([&] { return inWindow->finished() && onMessage->finished(); }));
  EXPECT_TRUE(waitFor([&] { return closed && !frontEnd().frame()->isVisible(); }));
  EXPECT_FALSE(anyMessageBoxShown());
  EXPECT_TRUE(frontEnd().windows().empty());
}

}  // namespace
}  // namespace kerv::qt
