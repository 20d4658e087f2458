// Loading, starting, stopping and unloading the library.
#include "core/library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "outside/siblings/entries.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/registry.h"

namespace {

namespace ui = kerv::ui;
namespace core = kerv::core;
using kerv::siblings::EntryCall;

// Expected calls are built in this order and the vectors are compared element by element, so the
// order here must match the order in which the library calls its siblings.
constexpr const char* kSiblings[] = {"Zunel", "Plimo", "Oskel", "Oskim",
                                     "Oskan", "Oskup", "Jexal", "Vekora"};

// Builds the record the library should leave after one round of calls. For example, calls("INIT",
// &host) runs from "Zunel:INIT" to "Vekora:INIT", each entry with the host's error manager and a
// null settings manager.
std::vector<EntryCall> calls(const char* entry, ui::ErrorManager* errors = nullptr,
                             ui::IniManager* ini = nullptr) {
  std::vector<EntryCall> all;
  for (const char* sibling : kSiblings) {
    all.push_back({std::string(sibling) + ":" + entry, errors, ini});
  }
  return all;
}

// Every case starts from a fresh load.
class LibraryTest : public ::testing::Test {
 protected:
  // Unloading comes first because the previous case may have left the library loaded, started or
  // using managers that no longer exist. The call record is emptied last, so a case sees only the
  // calls it causes itself.
  void SetUp() override {
    core::DestructLibraryData();
    core::ConstructLibraryData();
    kerv::siblings::clearEntryCalls();
  }
  // Every shared table of this thread reports to the manager (and only those are registered).
  static void expectTablesReportTo(ui::ErrorManager* errors) {
    // The extra one is "tevc", which is not among the shared names and is therefore checked on its
    // own after the loop.
    EXPECT_EQ(core::registeredTableCount(), zunel::sharedTableNames().size() + 1);
    for (const std::string& name : zunel::sharedTableNames()) {
      ASSERT_EQ(core::tableErrorManager(name), errors) << name;
    }
    EXPECT_EQ(core::tableErrorManager("tevc"), errors);
  }
};

TEST_F(LibraryTest, LoadingMakesTheOwnObjectsAndUnloadingClearsThem) {
  ASSERT_TRUE(core::libraryLoaded());
  EXPECT_EQ(&core::ErrorManager(), core::OwnErrorManager());
  EXPECT_EQ(&core::IniManager(), core::OwnIniManager());
  EXPECT_EQ(core::IniManager().path(), "Kerv.INI");
  EXPECT_NE(core::LibraryTranslator(), nullptr);
  EXPECT_EQ(GLO::OFICINA.view(), "    ");
  EXPECT_EQ(GLO::CLASE.view(), "");
  EXPECT_EQ(GLO::COMPROBANTE.view(), "");
  EXPECT_EQ(GLO::NRODOCTO.view(), "");
  EXPECT_FALSE(core::InitDone());
  EXPECT_FALSE(core::KillDone());

  // The added record gives the unload something to clear; without it the count of 0 at the end
  // would prove nothing.
  core::QCUGH.COMPANIA = "01";
  core::QCUGH.add();
  core::DestructLibraryData();
  EXPECT_FALSE(core::libraryLoaded());
  EXPECT_EQ(core::OwnErrorManager(), nullptr);
  EXPECT_EQ(core::OwnIniManager(), nullptr);
  EXPECT_EQ(core::LibraryTranslator(), nullptr);
  EXPECT_THROW(core::ErrorManager(), std::logic_error);
  EXPECT_THROW(core::IniManager(), std::logic_error);
  EXPECT_EQ(core::QCUGH.records(), 0u);
}

TEST_F(LibraryTest, InitWithoutManagersKeepsTheOwnOnesAndPassesNothingOn) {
  KERV_INIT(nullptr, nullptr);
  EXPECT_TRUE(core::InitDone());
  EXPECT_EQ(&core::ErrorManager(), core::OwnErrorManager());
  EXPECT_EQ(&core::IniManager(), core::OwnIniManager());
  // With no host manager the tables still have to be registered, here with the library's own one.
  expectTablesReportTo(core::OwnErrorManager());
  EXPECT_EQ(kerv::siblings::entryCalls(), calls("INIT"));
}

TEST_F(LibraryTest, InitAdoptsTheHostsErrorManagerAndKeepsTheOwnIniFile) {
  ui::ErrorManager host;
  KERV_INIT(&host, nullptr);
  EXPECT_EQ(&core::ErrorManager(), &host);
  EXPECT_EQ(&core::IniManager(), core::OwnIniManager());
  expectTablesReportTo(&host);
  // The siblings get the arguments exactly as the host passed them: the settings manager stays
  // null, although the library itself goes on with its own.
  EXPECT_EQ(kerv::siblings::entryCalls(), calls("INIT", &host, nullptr));

  // Another thread's access objects were not registered by this start-up.
  std::thread([] { EXPECT_EQ(core::tableErrorManager("CIG"), nullptr); }).join();
}

TEST_F(LibraryTest, OnlyTheFirstInitActs) {
  ui::ErrorManager firstErrors, secondErrors;
  ui::IniManager firstIni("host.ini"), secondIni("other.ini");
  KERV_INIT(&firstErrors, &firstIni);
  // Both managers differ from the first pair, so a second start that acted would show in the
  // managers in use, in the tables and as a further round of INIT entries.
  KERV_INIT(&secondErrors, &secondIni);
  EXPECT_EQ(&core::ErrorManager(), &firstErrors);
  EXPECT_EQ(&core::IniManager(), &firstIni);
  expectTablesReportTo(&firstErrors);
  EXPECT_EQ(kerv::siblings::entryCalls(), calls("INIT", &firstErrors, &firstIni));
}

TEST_F(LibraryTest, KillShutsTheSiblingsDownOnceWithoutAnInit) {
  KERV_KILL();
  KERV_KILL();
  EXPECT_TRUE(core::KillDone());
  EXPECT_FALSE(core::InitDone());
  // Two calls leave a single round of KILL entries, and the shut-down needs no start before it.
  EXPECT_EQ(kerv::siblings::entryCalls(), calls("KILL"));
}

TEST_F(LibraryTest, AnInitAfterInitAndKillDoesNothing) {
  ui::ErrorManager host, other;
  KERV_INIT(&host, nullptr);
  KERV_KILL();
  KERV_INIT(&other, nullptr);
  KERV_KILL();
  EXPECT_EQ(&core::ErrorManager(), &host) << "the shut-down keeps the managers in use";
  // One round of INIT followed by one round of KILL. The later start and shut-down must add
  // nothing, so a repeated call would make the recorded list longer than this one.
  std::vector<EntryCall> expected = calls("INIT", &host, nullptr);
  for (const EntryCall& c : calls("KILL")) expected.push_back(c);
  EXPECT_EQ(kerv::siblings::entryCalls(), expected);
}

}  // namespace
