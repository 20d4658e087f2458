#pragma once
// The order posting window driven as a user drives it: opened for payment orders, the period
// picked with the lookup, rows marked, the posting run through the output dialog and the
// preview; and what the run wrote, read back.
#include <gtest/gtest.h>

#include <string>

#include "core/tagged_list.h"
#include "frontends/headless/scripted_user.h"
#include "outside/siblings/oskan_periods.h"
#include "platform/data/ddl.h"
#include "platform/report/printer.h"
#include "platform/ui/window.h"
#include "posting/win_cont_cig.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/host/host_db_test.h"
#include "tests/posting/orders/order_books.h"

namespace kerv::test::orders {

inline constexpr const char* kWindow = "Contabilizacion de Ordenes de Egreso";
inline constexpr const char* kList = "?LIST1";

class OrderWindowTest : public ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    ASSERT_EQ(data::createSchema(postingTables()), 0) << data::lastError().driverMessage;
    grant("Kerv:WinContCIG");
    grant("Kerv:RptPreContableCIG");
    grant(std::string(oskan::kPeriodLookupKey).c_str());
    GLO::CIAUSR = kCompany;
    GLO::CLASE_NOM = "P";
    GLO::USUARIO = "ANA";
    GLO::GRUPO = "CONT";
    GLO::IDSEDE = "001";
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    ProcedureTest::TearDown();
  }

  headless::Started open() {
    headless::Started window = user_.start([] {
      KERV_WINCONTCIG();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kWindow);
    return window;
  }
  void pickPeriod() {
    user_.press("?CALLLOOKUP:2");
    user_.waitWindow("Periodos Contables");
    user_.selectRow("?Browse:1", 1);
    user_.press("?Select");
    user_.waitWindow(kWindow);
  }
  // Marks every row (none was marked) and runs the posting in the mode chosen.
  void postAll(const char* mode) {
    user_.press("?BUTTON7");
    run(mode);
  }
  // Every run ends in the preview, one that printed nothing too.
  void run(const char* mode) {
    user_.set("?LOC:TIPO_CONT", mode);
    user_.press("?OKBUTTON");
    const ui::Message question = user_.expectMessage();
    EXPECT_EQ(question.text, "Ok para Continuar ?");
    user_.answer(ui::OK);
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    pages_ = user_.expectPreview(headless::Ms(30000));
    texts_ = pages_ > 0 ? user_.previewTexts(0) : std::vector<std::string>{};
    user_.closePreview();
    user_.waitWindow(kWindow);
  }
  void close(const headless::Started& window) {
    user_.close();
    user_.waitReturn(window);
  }
  bool previewShows(const std::string& text) const {
    for (const std::string& t : texts_)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  LogFolder log_;
  headless::ScriptedUser user_;
  int pages_ = 0;
  std::vector<std::string> texts_;
};

}  // namespace kerv::test::orders
