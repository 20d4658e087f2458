// Sign-in against the users table: the hash kept, the globals set, one answer for every refusal.
#include "host/sign_in.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "host/init_db.h"
#include "outside/zunel/globals.h"
#include "platform/types/date.h"
#include "tests/host/host_db_test.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Checks signIn against a freshly loaded demo database, through its result, the stored hash and
// the GLO and VEK globals it fills. SetUp blanks both user names, since globals outlive a test and
// a refusal is proved by their staying blank. initDemo then loads the demo company with a password
// the test keeps. The init-db test skips initDemo, because there the command itself must create
// the database and make the password.
class SignInTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    GLO::USUARIO = "";
    VEK::USUARIO = "";
  }
  void initDemo() {
    password_ = kerv::host::generatePassword();
    ASSERT_EQ(kerv::host::initDatabase({.demo = true, .demoPassword = password_}).outcome,
              kerv::host::InitDbOutcome::Created);
  }
  std::string password_;
};

TEST_P(SignInTest, TheDemoUserSignsInAndBecomesTheSuitesUser) {
  initDemo();
  const std::string stored = kerv::test::scalar("SELECT CLAVE FROM VKUSR WHERE IDUSUARIO = 'DEMO'");
  EXPECT_THAT(stored, StartsWith("$argon2id$"));
  // The password must not appear in clear anywhere in the stored text.
  EXPECT_EQ(stored.find(password_), std::string::npos);

  const kerv::host::SignInResult r = kerv::host::signIn("DEMO", password_);
  ASSERT_TRUE(r.ok) << r.message;
  const kerv::Date today = kerv::today();
  EXPECT_EQ(GLO::CIAUSR.clip(), "01");
  EXPECT_EQ(GLO::EMPRESA.clip(), "Comercializadora Andina S.A.S.");
  EXPECT_EQ(GLO::NIT.clip(), "900.123.456");
  EXPECT_EQ(GLO::USUARIO.clip(), "DEMO");
  EXPECT_EQ(GLO::GRUPO.clip(), "ADM");
  EXPECT_EQ(GLO::IDSEDE.clip(), "001");
  EXPECT_EQ(VEK::USUARIO.clip(), "DEMO");
  EXPECT_EQ(VEK::APLICACION.clip(), "KERV");
  EXPECT_EQ(GLO::FECHA, today);
  EXPECT_EQ(GLO::ANO.clip(), std::to_string(kerv::year(today)));
  EXPECT_EQ(GLO::ANOCNT.clip(), GLO::ANO.clip());
  // makeDate takes the month first: this is 31 December of the current year.
  EXPECT_EQ(GLO::FCIERRE, kerv::makeDate(12, 31, kerv::year(today)));
  EXPECT_EQ(kerv::test::scalar("SELECT ADMINISTRADOR FROM VKUSR WHERE IDUSUARIO = 'DEMO'"), "1");
}

TEST_P(SignInTest, AWrongPasswordAndAnUnknownUserGetTheSameAnswerAndChangeNothing) {
  initDemo();
  using Attempt = std::pair<std::string, std::string>;
  // A wrong password, an empty one, an unknown user and an empty user. The last two come with
  // DEMO's real password, and all four must get the same message, so that it does not tell which
  // part was wrong.
  for (const auto& [user, password] : {Attempt{"DEMO", password_ + "x"}, Attempt{"DEMO", ""},
                                       Attempt{"NADIE", password_}, Attempt{"", password_}}) {
    const kerv::host::SignInResult r = kerv::host::signIn(user, password);
    EXPECT_FALSE(r.ok) << user;
    EXPECT_EQ(r.message, "Usuario o clave no válidos");
  }
  EXPECT_EQ(GLO::USUARIO.clip(), "");
  EXPECT_EQ(VEK::USUARIO.clip(), "");
}

// The command prints the password it generated, once; it is what signs the demo user in.
TEST_P(SignInTest, InitDbGeneratesAndPrintsThePasswordWhenNoneIsGiven) {
  std::ostringstream out, err;
  ASSERT_EQ(kerv::host::runInitDb(url(), true, "", out, err), kerv::host::kExitCreated)
      << err.str();
  const std::string marker = "Clave generada para DEMO: ";
  const std::size_t at = out.str().find(marker);
  ASSERT_NE(at, std::string::npos) << out.str();
  // Takes the 20 characters after the marker. The size check below fails if the output ends
  // sooner.
  const std::string password = out.str().substr(at + marker.size(), 20);
  EXPECT_EQ(password.size(), 20u);

  // signIn takes no address and works on the open database, so it is opened here first.
  kerv::data::openDatabase(url());
  EXPECT_TRUE(kerv::host::signIn("DEMO", password).ok);
  // A second call must give another password, so the value is not a fixed one.
  EXPECT_NE(password, kerv::host::generatePassword());
}

KERV_DB_TEST_SUITE(SignInTest);

}  // namespace
