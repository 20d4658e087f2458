// The system library's windows, driven as a user drives them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontends/headless/scripted_user.h"
#include "outside/vekora/calendar.h"
#include "outside/vekora/export_window.h"
#include "outside/vekora/help.h"
#include "outside/vekora/rights.h"
#include "outside/vekora/rights_window.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "tests/outside/vekora/export_test_data.h"
#include "tests/support/db_test.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
namespace ui = kerv::ui;
using kerv::headless::ScriptedUser;

using Rows = std::vector<std::vector<std::string>>;

// Each test drives the window through user_ and writes its files into a folder of its own process,
// removed afterwards.
class ExportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kerv-expwin-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Opens the window as the order posting window does, with the default name written the
  // suite's way.
  kerv::headless::Started open(const test::ExportQueues& q) {
    // A backslash joins the name to the folder, whatever the platform's own separator is.
    const std::string name = folder_.string() + "\\Kerv_WinContCIG";
    // The queues are held by reference, so the caller must keep them alive until waitReturn. The
    // name is local to this function, which returns while the window is still open, so it is
    // copied.
    return user_.start([&q, name] {
      WINEXPEXCEL(q.columns, q.data, q.parameters, 0, "Contabilizacion de Ordenes", 0, 0, name);
    });
  }

  ScriptedUser user_;
  fs::path folder_;
};

TEST_F(ExportWindowTest, WritesTheChosenFormatAndOpensIt) {
  const auto q = test::ordersList();
  auto run = open(q);
  user_.waitWindow("Exportar Contabilizacion de Ordenes");
  // The window shows the name as a path of the platform, with the backslash turned.
  EXPECT_EQ(user_.text("?Archivo"), (folder_ / "Kerv_WinContCIG").string());
  user_.set("?Formato", "Excel");
  user_.press("?Exportar");
  user_.waitReturn(run);
  // The extension comes from the chosen format; the name typed has none.
  const std::string file = (folder_ / "Kerv_WinContCIG.xlsx").string();
  EXPECT_TRUE(fs::exists(file));
  // The written file is opened once, and nothing else is.
  EXPECT_EQ(user_.openedFiles(), std::vector<std::string>{file});
}

TEST_F(ExportWindowTest, TextUsesTheSeparatorAndAFailedWriteKeepsTheWindowOpen) {
  auto q = test::ordersList("ASCII|");
  // Reads the fifth parameter into the queue's buffer, changes it there and writes it back.
  // Without the put the row would keep its old value.
  q.parameters.get(5);
  q.parameters.FIELDPAR = "";  // the file is not opened: the user is told where it went
  q.parameters.put();
  auto run = open(q);
  user_.waitWindow("Exportar Contabilizacion de Ordenes");
  // The folder does not exist, so the file cannot be created.
  user_.set("?Archivo", (folder_ / "no-such-folder" / "lista").string());
  user_.press("?Exportar");
  EXPECT_NE(user_.expectMessage().text.find("No se pudo escribir el archivo"), std::string::npos);
  user_.answer(ui::OK);

  const std::string file = (folder_ / "lista.txt").string();
  // The window is still there after the failure and takes another name, to which ".txt" is added.
  user_.set("?Archivo", (folder_ / "lista").string());
  user_.press("?Exportar");
  EXPECT_EQ(user_.expectMessage().text, "Se exportó la lista a " + file);
  user_.answer(ui::OK);
  user_.waitReturn(run);
  std::ifstream in(file);
  std::string header;
  std::getline(in, header);
  // The untitled column leaves two separators in a row, so the titles keep in step with the cells.
  EXPECT_EQ(header, "Consecutivo;;Razon Social;Valor;Fecha");
  // With the parameter blank the message takes the place of opening the file.
  EXPECT_TRUE(user_.openedFiles().empty());
}

TEST_F(ExportWindowTest, PrintShowsThePagesInThePreview) {
  const auto q = test::ordersList();
  auto run = open(q);
  user_.waitWindow("Exportar Contabilizacion de Ordenes");
  user_.set("?Formato", "Imprimir");
  // Printing writes no file, so the name cannot be edited.
  EXPECT_FALSE(user_.enabled("?Archivo"));
  user_.press("?Exportar");
  // The sample list fits on one page.
  EXPECT_EQ(user_.expectPreview(), 1);
  const auto texts = user_.previewTexts(0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Pérez & <Hijos>"), texts.end());
  user_.closePreview();
  user_.waitReturn(run);
}

TEST(Calendar, ReturnsTheDayPickedOrTheDateGivenWhenCancelled) {
  ScriptedUser user;
  auto run = user.start([] { return O_CALENDAR(kerv::makeDate(1, 31, 2026)); });
  user.waitWindow("Calendario");
  EXPECT_EQ(user.text("?Mes"), "Enero 2026");
  // The list has one row per day, so a row's number is the day of the month.
  EXPECT_EQ(user.rowCount("?Dias"), 31u);
  user.press("?MesSiguiente");
  EXPECT_EQ(user.text("?Mes"), "Febrero 2026");
  EXPECT_EQ(user.selected("?Dias"), 28) << "the 31st becomes February's last day";
  // 14 February 2026 is a Saturday.
  EXPECT_EQ(user.cell("?Dias", 14, 1), "Sábado");
  // A double click on a day picks it and closes the calendar in one step.
  user.doubleClickRow("?Dias", 14);
  EXPECT_EQ(user.waitReturn(run), kerv::makeDate(2, 14, 2026));

  run = user.start([] { return O_CALENDAR(kerv::makeDate(7, 20, 2025)); });
  user.waitWindow("Calendario");
  // Typing a date moves the calendar to its month.
  user.set("?Fecha", "03/03/2026");
  EXPECT_EQ(user.text("?Mes"), "Marzo 2026");
  user.press("?Cancelar");
  // Cancelling returns the date passed in, not the one typed meanwhile.
  EXPECT_EQ(user.waitReturn(run), kerv::makeDate(7, 20, 2025));
}

class SecurityWindowsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    createTables<zunel::VKUSR_Record, zunel::VKDER_Record, zunel::VKSCC_Record,
                 zunel::VKAYU_Record>();
    // The windows take the user, application, group and procedure from these globals, so they must
    // be set before one is opened.
    VEK::USUARIO = "ANA";
    VEK::APLICACION = "KERV";
    VEK::GRUPO = "CONT";
    VEK::PROCESO = "Kerv:WinContCIG";
    for (const char* control : {"?glo:comprobante", "?OkButton", "?Close"}) {
      // The field is the queue's buffer, and add stores it as a new row. The rights window lists
      // these three controls in this order.
      controls_.NOMBRECONTROL = control;
      controls_.add();
    }
  }
  // Defining rights is itself a right: the user needs an allowed row for Vek045.
  static void grantVek045() {
    zunel::VKDER.clear();
    zunel::VKDER.IDUSUARIO = "ANA";
    zunel::VKDER.APLICACION = "KERV";
    zunel::VKDER.PROCESO = "Vek045";
    zunel::VKDER.PERMITIDO = 1;
    ASSERT_EQ(zunel::VKDER.add(), 0);
  }
  static void help(const char* application, const char* procedure, const char* text) {
    zunel::VKAYU.APLICACION = application;
    zunel::VKAYU.PROCESO = procedure;
    zunel::VKAYU.TEXTO = text;
    ASSERT_EQ(zunel::VKAYU.add(), 0);
  }

  ControlQueue controls_;
  FieldQueue fields_;
};

TEST_P(SecurityWindowsTest, RightsWindowRefusesAUserWithoutTheRight) {
  ScriptedUser user;
  auto run = user.start([this] { Vek045(controls_, fields_); });
  // No row has been added for ANA, so the message comes in place of the window.
  const ui::Message m = user.expectMessage();
  EXPECT_EQ(m.text, "No tiene permiso para definir la seguridad de Kerv:WinContCIG");
  user.answer(ui::OK);
  user.waitReturn(run);
  EXPECT_TRUE(user.openTitles().empty());
}

TEST_P(SecurityWindowsTest, RightsWindowStoresTheRuleGivenToAControl) {
  grantVek045();
  // The rule is saved under "?CLOSE" and must show beside "?Close": names match in any letter
  // case.
  ASSERT_EQ(saveControlRule("KERV", "Kerv:WinContCIG", "?CLOSE", "CONT", ControlRule("2X")), 0);
  ScriptedUser user;
  auto run = user.start([this] { Vek045(controls_, fields_); });
  user.waitWindow("Seguridad de Kerv:WinContCIG");
  EXPECT_EQ(user.rows("?Controles"), (Rows{{"?glo:comprobante", "Ninguna"},
                                           {"?OkButton", "Ninguna"},
                                           {"?Close", "Deshabilitar al cambiar"}}));
  // Rows and columns count from 1, so this is the comprobante control, and its rule is in column
  // 2.
  user.clickRow("?Controles", 1);
  user.set("?Regla", "Deshabilitar");
  user.press("?Asignar");
  EXPECT_EQ(user.cell("?Controles", 1, 2), "Deshabilitar");
  user.clickRow("?Controles", 3);
  // Choosing a row brings its present rule into the field.
  EXPECT_EQ(user.text("?Regla"), "Deshabilitar al cambiar");
  user.set("?Regla", "Ninguna");
  user.press("?Asignar");
  // Changing the group reads the list again with that group's rules; the one just given to CONT
  // does not show.
  user.set("?Grupo", "CAJA");
  EXPECT_EQ(user.cell("?Controles", 1, 2), "Ninguna") << "another group's rules";
  user.close();
  user.waitReturn(run);

  // The rules were stored as each was assigned, since the window was closed without any further
  // button. "Deshabilitar" is kept as "1D".
  EXPECT_EQ(LEERSCC("KERV", "Kerv:WinContCIG", "?GLO:COMPROBANTE", "CONT"), "1D");
  // "Ninguna" removed the rule, so it reads as blanks again.
  EXPECT_EQ(LEERSCC("KERV", "Kerv:WinContCIG", "?Close", "CONT"), "  ");
}

TEST_P(SecurityWindowsTest, HelpShowsTheProceduresTextOrSaysThereIsNone) {
  help("KERV", "Kerv_SlcCIGCont", "Ordenes pendientes de contabilizar.");
  // This row is kept under the last two arguments of the call, "Kerv" and the name with a colon.
  // The row above is kept under the first two, "KERV" and the name with an underscore. The loop
  // shows that either is found.
  help("Kerv", "Kerv:WinContNDC", "Contabilizacion de notas.");  // the library's own
  ScriptedUser user;
  for (auto [name, key, text] :
       {std::tuple{"Kerv_SlcCIGCont", "Kerv:SlcCIGCont", "Ordenes pendientes de contabilizar."},
        std::tuple{"Kerv_WinContNDC", "Kerv:WinContNDC", "Contabilizacion de notas."}}) {
    auto run =
        user.start([name = name, key = key] { O_TRAERTF(name, "KERV        ", "Kerv", key); });
    user.waitWindow(std::string("Ayuda ") + key);
    EXPECT_EQ(user.text("?Texto"), text);
    user.press("?Close");
    user.waitReturn(run);
  }

  // Neither form of this name has a row, so a message comes in place of the help window.
  auto run = user.start([] { O_TRAERTF("Kerv_WinContCIG", "KERV", "Kerv", "Kerv:WinContCIG"); });
  EXPECT_EQ(user.expectMessage().text, "No hay ayuda definida para Kerv:WinContCIG");
  user.answer(ui::OK);
  user.waitReturn(run);
}

KERV_DB_TEST_SUITE(SecurityWindowsTest);

}  // namespace
}  // namespace vekora
