// The sign-in dialog as a user meets it: a wrong password keeps everyone out and says so, the
// user tries again, the right one lets him in as the process's user.
#include "host/desktop/sign_in_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "host/sign_in.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records.h"
#include "platform/data/table.h"
#include "tests/host/desktop/desktop_fixture.h"
#include "tests/support/db_test.h"

namespace kerv::host::desktop {
namespace {

// Types credentials into the real sign-in dialog with simulated keys and clicks, then reads the
// outcome from the dialog's result, its message and the GLO globals. The fixture first writes one
// company and one user, whose row points to that company by its code, 07. The tests build a Dialog
// helper on a database address and call signInAs once per attempt. The missing-file test stands
// outside the fixture, so it starts the Qt application itself.
constexpr const char* kPassword = "Cl4ve-de-Prueba";

struct Dialog {
  explicit Dialog(const std::string& database) : dialog(database) {
    // A child widget counts as visible only while its window is shown, and the tests check the
    // message with isVisible().
    dialog.show();
    user = dialog.findChild<QLineEdit*>("user");
    password = dialog.findChild<QLineEdit*>("password");
    message = dialog.findChild<QLabel*>("message");
    button = dialog.findChild<QPushButton*>("signInButton");
  }
  void signInAs(const char* who, const char* secret) {
    // keyClicks adds to the text already there, so a name left from the last attempt would run
    // into the new one.
    user->clear();
    QTest::keyClicks(user, who);
    password->clear();
    QTest::keyClicks(password, secret);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  SignInDialog dialog;
  QLineEdit* user;
  QLineEdit* password;
  QLabel* message;
  QPushButton* button;
};

class SignInDialogTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    test::application();
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::VKUSR_Record, zunel::EMP_Record, zunel::VCT_Record>();
    data::Table<zunel::EMP_Record> company;
    company.clear();
    company.COMPANIA = "07";
    company.RAZONSOCIAL = "Ferreteria Central S.A.S.";
    company.NIT = "800554433";
    ASSERT_EQ(company.add(), 0);
    ASSERT_EQ(createUser(
                  {.id = "ANA", .name = "Ana Ruiz", .group = "CAJ", .company = "07", .site = "002"},
                  kPassword),
              0);
    // The globals outlive a test, so a name left by an earlier sign-in would break the blank
    // checks.
    GLO::USUARIO = "";
    GLO::CIAUSR = "";
  }
};

TEST_P(SignInDialogTest, AWrongPasswordLetsNoOneInAndTheUserMayTryAgain) {
  Dialog d(url());
  EXPECT_EQ(d.password->echoMode(), QLineEdit::Password);

  d.signInAs("ANA", "clave-equivocada");
  EXPECT_TRUE(d.dialog.isVisible());
  // Rejected is also the result of a dialog nobody has closed; isVisible() above shows that it is
  // still open.
  EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(d.message->isVisible());
  EXPECT_EQ(d.message->text().toStdString(), "Usuario o clave no válidos");
  EXPECT_TRUE(d.password->text().isEmpty());
  EXPECT_TRUE(GLO::USUARIO.blank());

  d.signInAs("NADIE", kPassword);
  EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(GLO::USUARIO.blank());

  d.signInAs("ANA", kPassword);
  EXPECT_FALSE(d.dialog.isVisible());
  EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
  EXPECT_EQ(d.dialog.database(), url());
  EXPECT_EQ(GLO::USUARIO.clip(), "ANA");
  // The company code comes from ANA's row, the name below from the EMP row with that code.
  EXPECT_EQ(GLO::CIAUSR.clip(), "07");
  EXPECT_EQ(GLO::EMPRESA.clip(), "Ferreteria Central S.A.S.");
}

KERV_DB_TEST_SUITE(SignInDialogTest);

// A mistyped file name must not leave an empty database behind.
TEST(SignInDialog, AMissingSqliteFileIsReportedAndNotCreated) {
  test::application();
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "kerv-desktop-no-such-folder" / "kerv.db";
  Dialog d(missing.string());
  d.signInAs("ANA", kPassword);
  EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
  EXPECT_NE(d.message->text().toStdString().find("No existe la base de datos"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace kerv::host::desktop
