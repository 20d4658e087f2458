// The report output dialog and page numbering.
#include "outside/vekora/output_dialog.h"

#include <gtest/gtest.h>

#include "frontends/headless/scripted_user.h"
#include "outside/vekora/page_count.h"
#include "outside/zunel/globals.h"
#include "platform/report/print_destinations.h"
#include "platform/report/printer.h"

namespace vekora {
namespace {

namespace ui = kerv::ui;
using kerv::headless::ScriptedUser;

// The title by which the tests wait for the dialog.
constexpr const char* kDialog = "Salida del Reporte";

class OutputDialogTest : public ::testing::Test {
 protected:
  // The dialog reads its proposals from these globals, which are shared by the whole process, so
  // each test starts from blank ones.
  void SetUp() override {
    VEK::PROCESO = "Kerv:RptPreContableCIG";
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    VEK::NCOPIAS = 0;
    VEK::SLCFONT = 0;
    VEK::TYPEFACE = "";
    VEK::FONTSIZE = 0;
    VEK::FONTSTYLE = 0;
    VEK::LANDSCAPE = 0;
    kerv::report::setSystemPrinter({"LASER", 1, false, ""});
  }
  void TearDown() override { kerv::report::setSystemPrinter({}); }

  // Runs the dialog and gives back GLOBALREQUEST as it leaves it: 0 after accepting, ChangeRequest
  // after cancelling. It is zeroed first so that an old value cannot pass for the answer.
  kerv::headless::Started open() {
    return user_.start([] {
      GLOBALREQUEST = 0;
      O_GETDEV();
      return GLOBALREQUEST;
    });
  }
  ScriptedUser user_;
};

TEST_F(OutputDialogTest, ProposesTheLastChoicesAndStoresWhatTheUserChose) {
  auto run = open();
  user_.waitWindow(kDialog);
  // A blank destination is proposed as the screen.
  EXPECT_EQ(user_.text("?Destino"), "Pantalla");
  // The proposed name comes from the procedure, with its ':' turned into '_' because a file name
  // cannot hold one on Windows.
  EXPECT_EQ(user_.text("?Archivo"), "C:\\Kerv_RptPreContableCIG");
  EXPECT_EQ(user_.text("?Impresora"), "LASER");
  // No copies stored yet, 0, is proposed as 1.
  EXPECT_EQ(user_.text("?Copias"), "1");
  user_.set("?Destino", "MetaFile");
  user_.set("?Archivo", "C:\\Reportes\\CIG");
  user_.set("?Impresora", "COLOR");
  user_.set("?Copias", "3");
  user_.check("?CambiarLetra", true);
  user_.set("?Letra", "Courier New");
  user_.check("?Negrita", true);
  user_.check("?Horizontal", true);
  user_.press("?Aceptar");
  EXPECT_EQ(user_.waitReturn(run), 0);

  EXPECT_EQ(VEK::DESTINO, kerv::Text<9>("MetaFile"));
  EXPECT_EQ(VEK::TMPFILE, kerv::Text<60>("C:\\Reportes\\CIG"));
  EXPECT_EQ(std::string(VEK::GENPRINT.view()), "COLOR");
  EXPECT_EQ(VEK::NCOPIAS, 3);
  EXPECT_EQ(VEK::SLCFONT, 1);
  EXPECT_EQ(VEK::TYPEFACE, kerv::Text<20>("Courier New"));
  // Bold is stored as the font weight 700.
  EXPECT_EQ(VEK::FONTSTYLE, 700);
  EXPECT_EQ(VEK::LANDSCAPE, 1);
  // Accepting also makes the chosen printer the system's current one.
  EXPECT_EQ(kerv::report::systemPrinter().device, "COLOR");

  // A second opening shows that the stored globals come back as proposals.
  auto again = open();
  user_.waitWindow(kDialog);
  EXPECT_EQ(user_.text("?Destino"), "MetaFile");
  EXPECT_EQ(user_.text("?Copias"), "3");
  user_.press("?Cancelar");
  EXPECT_EQ(user_.waitReturn(again), ui::ChangeRequest);
}

TEST_F(OutputDialogTest, CancelChangesNeitherSettingsNorPrinter) {
  auto run = open();
  user_.waitWindow(kDialog);
  user_.set("?Destino", "Email");
  user_.set("?Impresora", "OTRA");
  user_.press("?Cancelar");
  EXPECT_EQ(user_.waitReturn(run), ui::ChangeRequest);
  // The choices stay in the window until it is accepted, so the destination is still blank.
  EXPECT_EQ(VEK::DESTINO, kerv::Text<9>(""));
  EXPECT_EQ(kerv::report::systemPrinter().device, "LASER");
}

TEST_F(OutputDialogTest, AFileDestinationNeedsAStemAndDiscoLeavesThePrinterToTheReport) {
  auto run = open();
  user_.waitWindow(kDialog);
  user_.set("?Destino", "Disco");
  user_.set("?Archivo", "");
  user_.set("?Impresora", "PDF");
  user_.press("?Aceptar");
  // Accepting without a file name gives this message and leaves the window open with its other
  // choices: the printer is not set again below and is still stored.
  EXPECT_EQ(user_.expectMessage().text, "Indique el nombre del archivo de salida");
  user_.answer(ui::OK);
  user_.set("?Archivo", "C:\\salida.pdf");
  user_.press("?Aceptar");
  EXPECT_EQ(user_.waitReturn(run), 0);
  EXPECT_EQ(std::string(VEK::GENPRINT.view()), "PDF");
  // For "Disco" the choice is kept only in GENPRINT; the system printer stays as it was.
  EXPECT_EQ(kerv::report::systemPrinter().device, "LASER");
}

// The printers are the print system's to choose from, the colour is chosen by its name, and
// the file proposed for "Disco" is a PDF's.
TEST_F(OutputDialogTest, OffersThePrintersTheColoursAndAFileThatFitsTheDestination) {
  kerv::report::setPrintDestinationSource([] {
    return std::vector<std::string>{"Oficina", "Tesoreria/doble"};
  });
  // The low byte is red, so 0x0000FF shows as "Rojo" and "Azul" is stored as 0xFF0000.
  VEK::FONTCOLOR = 0x0000FF;
  auto run = open();
  user_.waitWindow(kDialog);
  EXPECT_EQ(user_.text("?Impresora"), "LASER");
  // The current printer comes first although the source does not name it.
  EXPECT_EQ(user_.window().control("?Impresora")->entries,
            (std::vector<std::string>{"LASER", "Oficina", "Tesoreria/doble"}));
  EXPECT_EQ(user_.text("?Color"), "Rojo");
  user_.set("?Destino", "Disco");
  // The proposed name follows the destination: ".pdf" is added for "Disco" and taken away again
  // for "Archivo".
  EXPECT_EQ(user_.text("?Archivo"), "C:\\Kerv_RptPreContableCIG.pdf");
  user_.set("?Destino", "Archivo");
  EXPECT_EQ(user_.text("?Archivo"), "C:\\Kerv_RptPreContableCIG");
  user_.set("?Impresora", "Tesoreria/doble");
  user_.set("?Color", "Azul");
  user_.press("?Aceptar");
  EXPECT_EQ(user_.waitReturn(run), 0);
  // The source is shared by the whole process, so it is removed for later tests.
  kerv::report::setPrintDestinationSource({});
  EXPECT_EQ(std::string(VEK::GENPRINT.view()), "Tesoreria/doble");
  EXPECT_EQ(VEK::FONTCOLOR, 0xFF0000);
}

TEST(PageCount, NumbersThePlaceholderAsPageOfPages) {
  kerv::report::Page page;
  kerv::report::TextItem placeholder, other;
  placeholder.text = "Pagina xxxxx de xxxxx";
  other.text = "Pagina : 4";
  page.items = {placeholder, other};
  // The total comes before the current page: 12 pages, page 4. The first group of x's takes the
  // page and the second the total, while a text without them is left alone.
  CONTEOPAGINAS(page, 12, 4);
  EXPECT_EQ(std::get<kerv::report::TextItem>(page.items[0]).text, "Pagina 4 de 12");
  EXPECT_EQ(std::get<kerv::report::TextItem>(page.items[1]).text, "Pagina : 4");
}

}  // namespace
}  // namespace vekora
