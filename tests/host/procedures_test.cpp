// The procedures the kerv program exports are those of every subsystem built so far: each is
// in the program because its file is built, with nothing else naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/host/program_run.h"

namespace {

// The exported names of what is built, subsystem by subsystem. A subsystem that builds
// procedures adds their names here.
const std::vector<std::string> kBuilt = {
    // 1: library core
    "KERV:FRAME",
    // 2: posting to the general ledger
    "KERV:RPTPRECONTABLECIG",
    "KERV:RPTPRECONTABLEFCT",
    "KERV:RPTPRECONTABLENDC",
    "KERV:SLCCIGCONT",
    "KERV:SLCCIGTCONT",
    "KERV:SLCFCTCONT",
    "KERV:SLCNDCCONT",
    "KERV:WINCONTCIG",
    "KERV:WINCONTFCT",
    "KERV:WINCONTNDC",
    // 3: order lifecycle
    "KERV:RPTCONTABLECIGANULA",
    "KERV:RPTCONTABLENDCANULA",
    "KERV:SLCFCTCIGD",
    "KERV:WINANULACIG",
    "KERV:WINCHGPAG",
    "KERV:WINCIGANULA",
    "KERV:WINGENTGLOCIG",
    "KERV:WINGLOCIGR",
    "KERV:WINNDCANULA",
    "KERV:WINREVCIG",
    "KERV:WINTAGCIG",
    "KERV:WINTAGCIGANULA",
    "KERV:WINTAGCIGR",
    "KERV:WINTAGCIGXXX",
    "KERV:WINTAGNDCANULA",
    // 4: deferred charges register
    "FN_CREARDFR",
    "KERV:BRWDFR",
    "KERV:BRWDFR1",
    "KERV:BRWDFR_COPY",
    "KERV:FRMDFR",
    "KERV:FRMDFRI",
    "KERV:FRMDFRIC",
    "KERV:FRMDFRIC_COPY",
    "KERV:SLCDFR",
    "KERV:WINCPTDFR",
    // 5: deferred charges posting
    "KERV:RPTCONTABLEDFR",
    "KERV:RPTPRECONTABLEDFR",
    "KERV:RPTDFREST",
    "KERV:RPTDFRMCP",
    "KERV:RPTPRECONTABLEDFRI",
    "KERV:RPTPREDFRC",
    "KERV:SLCDFRCONT",
    "KERV:WINCONTDFR",
    "KERV:WINCONTDFRC",
    "KERV:WINCONTDFRI",
    "KERV:WINRPTDFR",
    "KERV:WINSLCCONTDFR",
    // 6: payments and bank files
    "KERV:WINACHS",
    "KERV:WINACHSPAB",
    "KERV:WINBANCOBBVA",
    "KERV:WINBANCOBOGOTA",
    "KERV:WINCONAVI",
    "KERV:WINGENTCIGP",
    "KERV:WINGENTCIGPT",
    "KERV:WINREIMPCIGC",
    "KERV:WINREIMPCIGP",
    "KERV:WINWORD",
    // 7: ledger tools and account reports
    "KERV:RPTAJUSTESGEN",
    "KERV:RPTCARTERA",
    "KERV:RPTCPTO",
    "KERV:WINAJUSTE",
    "KERV:WINPOLCONTABLE",
    "KERV:WINRPTCARTERA",
    "KERV:WINRPTCPTO",
};

TEST(KervProcedures, TheProgramExportsEveryBuiltProcedureAndNoOther) {
  const std::filesystem::path kerv = kerv::test::builtProgram("host/kerv");
  ASSERT_FALSE(kerv.empty()) << "the kerv program is not built";
  const kerv::test::ProgramRun run = kerv::test::runProgram(kerv, {"procedures"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> names;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    names.push_back(line.substr(0, line.find('\t')));
  EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(kBuilt));
}

}  // namespace
