// The host's settings: which database the sign-in proposes, what it keeps, what it shows.
#include "host/desktop/host_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/host/desktop/desktop_fixture.h"
#include "tests/support/full_disk.h"

namespace kerv::host::desktop {
namespace {

struct ShownCase {
  const char* url;
  const char* shown;
};

TEST(HostSettings, APasswordInTheDatabaseUrlIsNeverShown) {
  const ShownCase cases[] = {
      {"kerv.db", "kerv.db"},
      {"/srv/kerv/datos:2024@x.db", "/srv/kerv/datos:2024@x.db"},
      {"postgresql://ana@db.local/kerv", "postgresql://ana@db.local/kerv"},
      {"postgresql://ana:s3cr:et@db.local:5432/kerv", "postgresql://ana:*****@db.local:5432/kerv"},
      {"postgres://:solo@db/kerv", "postgres://:*****@db/kerv"},
      {"postgresql:///kerv?host=/run&password=x1&user=ana",
       "postgresql:///kerv?host=/run&password=*****&user=ana"},
      {"postgresql://db/kerv?PASSWORD=x1", "postgresql://db/kerv?PASSWORD=*****"},
  };
  for (const ShownCase& c : cases) EXPECT_EQ(shownDatabase(c.url), c.shown) << c.url;
}

TEST(HostSettings, TheSignInProposesTheGivenDatabaseThenTheSettingThenKervDb) {
  test::SettingsFolder settings;
  HostManagers managers;
  EXPECT_EQ(managers.ini.path(), settings.path() / "kerv" / kHostIniFile);
  EXPECT_EQ(proposedDatabase(std::nullopt, managers.ini), "kerv.db");

  rememberDatabase(managers.ini, "/srv/kerv/empresa.db");
  EXPECT_EQ(proposedDatabase(std::nullopt, managers.ini), "/srv/kerv/empresa.db");
  EXPECT_EQ(proposedDatabase(std::string("otra.db"), managers.ini), "otra.db");
}

TEST(HostSettings, ADatabaseUrlWithAPasswordIsNotKept) {
  test::SettingsFolder settings;
  HostManagers managers;
  rememberDatabase(managers.ini, "postgresql://ana@db/kerv");
  rememberDatabase(managers.ini, "postgresql://ana:clave-secreta@db/kerv");
  EXPECT_EQ(proposedDatabase(std::nullopt, managers.ini), "postgresql://ana@db/kerv");

  std::ifstream in(managers.ini.path());
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(text.find("clave-secreta"), std::string::npos);
}

// A full disk: the database kept before stays, and the caller learns why the new one was not.
TEST(HostSettings, ADatabaseThatCannotBeKeptLeavesTheOneBeforeAndSaysWhy) {
  test::SettingsFolder settings;
  HostManagers managers;
  ASSERT_TRUE(rememberDatabase(managers.ini, "/srv/kerv/empresa.db").ok());
  data::WholeFileResult saved;
  {
    kerv::test::FullDisk full(8);
    saved = rememberDatabase(managers.ini, "/srv/kerv/otra-empresa-con-un-nombre-largo.db");
  }
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.message.find(kHostIniFile), std::string::npos) << saved.message;
  EXPECT_EQ(proposedDatabase(std::nullopt, managers.ini), "/srv/kerv/empresa.db");
  EXPECT_EQ(kerv::test::folderNames(managers.ini.path().parent_path()),
            std::set<std::string>{kHostIniFile});
}

}  // namespace
}  // namespace kerv::host::desktop
