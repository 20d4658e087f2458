#pragma once
// What the tests of the procedure patterns share: a fresh load of the library working in a
// folder of its own (where "Kerv.INI" lands), the system library's tables with a signed-in
// user, and the rights and rules the cases give him.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/library.h"
#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace kerv::test {

class ProcedureTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createTables<zunel::VKUSR_Record, zunel::VKDER_Record, zunel::VKSCC_Record,
                 zunel::VKAYU_Record>();
    kept_ = std::filesystem::current_path();
    folder_ =
        std::filesystem::temp_directory_path() / ("kerv-coreproc-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    core::DestructLibraryData();
    core::ConstructLibraryData();
    VEK::USUARIO = "ANA";
    VEK::APLICACION = "KERV";
    VEK::GRUPO = "CONT";
    VEK::CNFOPCION = "7.2 ";
  }
  void TearDown() override {
    std::filesystem::current_path(kept_);
    std::filesystem::remove_all(folder_);
    DbTest::TearDown();
  }

  // The user's rights on a procedure: allowed, with the four rights.
  static void grant(const char* key, std::uint8_t add = 1, std::uint8_t change = 1,
                    std::uint8_t remove = 1, std::uint8_t viewOnly = 0) {
    zunel::VKDER.clear();
    zunel::VKDER.IDUSUARIO = "ANA";
    zunel::VKDER.APLICACION = "KERV";
    zunel::VKDER.PROCESO = key;
    zunel::VKDER.PERMITIDO = 1;
    zunel::VKDER.A_ADI = add;
    zunel::VKDER.A_MOD = change;
    zunel::VKDER.A_BOR = remove;
    zunel::VKDER.A_VERONLY = viewOnly;
    ASSERT_EQ(zunel::VKDER.add(), 0);
  }
  // The rule of the user's group for a control of a procedure.
  static void rule(const char* key, const char* control, const char* value) {
    ASSERT_EQ(vekora::saveControlRule("KERV", key, control, "CONT", vekora::ControlRule(value)), 0);
  }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path kept_;
  std::filesystem::path folder_;
};

}  // namespace kerv::test
