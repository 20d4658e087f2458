// The registry of exported procedures.
#include "core/exports.h"

#include <gtest/gtest.h>

namespace {

int started = 0;
void KERV_TESTEXPORT() { ++started; }

}  // namespace

// Registration happens at file scope, before main runs the tests, so no test has to register this
// procedure itself.
KERV_EXPORT(KERV_TESTEXPORT, "Kerv:TestExport", "Prueba de Exportados", 1,
            [] { KERV_TESTEXPORT(); })

namespace {

namespace core = kerv::core;

TEST(Exports, AProcedureRegisteredInItsFileIsFoundByItsExportedName) {
  // Asked for in lower case and found under its upper-case name, so the lookup ignores case.
  const core::ExportedProcedure* p = core::findExport("kerv:testexport");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "KERV:TESTEXPORT");
  EXPECT_EQ(p->key, "Kerv:TestExport");
  EXPECT_EQ(p->caption, "Prueba de Exportados");
  EXPECT_EQ(p->subsystem, 1);
  p->entry();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(core::findExport("KERV:NOEXISTE"), nullptr);
}

TEST(Exports, ListsEveryProcedureByNameAndABareNameKeepsItsSpelling) {
  core::registerExport({"FN_CREARDFR", nullptr, "Kerv:FN_CREARDFR", "", 4});
  std::vector<std::string> names;
  for (const core::ExportedProcedure& p : core::exports()) names.push_back(p.name);
  // The order is by name and not by registration: FN_CREARDFR was added last and comes first. The
  // list is compared whole, so another export linked into this program would break the test.
  EXPECT_EQ(names, (std::vector<std::string>{"FN_CREARDFR", "KERV:TESTEXPORT"}));
  EXPECT_FALSE(core::findExport("FN_CREARDFR")->entry) << "takes parameters";
}

}  // namespace
