// A small report on the report procedure base, driven as a user drives it: the output dialog,
// the progress window, the preview and the printer.
#include "core/report_procedure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/exports.h"
#include "core/report_header.h"
#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/report/printer.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace kerv::core {
namespace {

namespace fs = std::filesystem;
using headless::ScriptedUser;

constexpr const char* kKey = "Kerv:RptPrueba";
constexpr const char* kDialog = "Salida del Reporte";
constexpr const char* kProgress = "Generando Reporte ...";

// What the test report did, seen from the test thread.
struct Seen {
  std::atomic<int> processed{0};  // record steps run
  std::atomic<long> rows{0};      // rows handled by the main loop
};
Seen seen;

// A report of `rows` lines, one per row of its main loop, 40 lines a page; `pause` slows each
// row down, as a long run is slow.
class RptPrueba : public ReportProcedure {
 public:
  explicit RptPrueba(long rows, std::chrono::microseconds pause = {},
                     RunOnceRow runOnce = RunOnceRow::LogoVariable)
      : ReportProcedure(kKey, options(runOnce)), rows_(rows), pause_(pause) {
    addCommonPageHeader(layout().pageHeader, {kKey, [] { return report::Value("Prueba"); }});
    layout()
        .addDetail("Linea", 200)
        .add(report::valueString("LOC:CUENTA", 0, 0, 2000, 200, "@s16",
                                 [this] { return report::Value(cuenta_); }));
    layout().marginTop = 344;
  }

 protected:
  ui::Level OpenTables() override { return ui::Level::Benign; }
  ui::Level ProcessRow() override {
    ++seen.processed;
    progress().restart(rows_);
    for (long i = 1; i <= rows_; ++i) {
      cuenta_ = "Cuenta " + std::to_string(i);
      if (!progress().row("Imprimiendo " + cuenta_)) break;
      seen.rows = i;
      engine().print("Linea");
      if (i % 40 == 0) engine().endPage();
      if (pause_.count() > 0) std::this_thread::sleep_for(pause_);
    }
    return ui::Level::Benign;
  }
  std::vector<std::string> TextLineFields() override { return {"", cuenta_, amountField(12.5)}; }

 private:
  static ReportOptions options(RunOnceRow runOnce) {
    ReportOptions o;
    o.layoutTemplate = layoutTemplate(344, 1854, 7875, 8708, 200);
    o.runOnce = runOnce;
    return o;
  }
  long rows_;
  std::chrono::microseconds pause_;
  std::string cuenta_;
};

// Remembers the windows a busy report shows while it runs.
class WatchingUser : public ScriptedUser {
 public:
  void windowOpened(const ui::WindowSnapshot& w) override {
    if (w.title == kProgress) progressWindow = w.id;
    ScriptedUser::windowOpened(w);
  }
  void windowChanged(const ui::WindowSnapshot& w) override {
    if (w.id == progressWindow) {
      if (const ui::ControlState* bar = w.control("?Progress:Thermometer"))
        highestShown = std::max(highestShown.load(), bar->progress);
    }
    ScriptedUser::windowChanged(w);
  }
  std::atomic<ui::WindowId> progressWindow{0};
  std::atomic<int> highestShown{0};
};

class ReportProcedureTest : public test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<zunel::VSV_Record, zunel::CPC_Record>();
    grant(kKey);
    zunel::VSV.clear();
    zunel::VSV.IDVARIABLE = "RPT:Logo";
    ASSERT_EQ(zunel::VSV.add(), 0);
    seen.processed = 0;
    seen.rows = 0;
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    VEK::NCOPIAS = 0;
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    ProcedureTest::TearDown();
  }

  headless::Started start(long rows, std::chrono::microseconds pause = {},
                          RunOnceRow runOnce = RunOnceRow::LogoVariable) {
    return user_.start([rows, pause, runOnce] {
      runProcedure<RptPrueba>(rows, pause, runOnce);
      return GLOBALRESPONSE;
    });
  }
  // Chooses the destination and the file stem in the output dialog and accepts it.
  void choose(const std::string& destination, const std::string& stem = "") {
    user_.waitWindow(kDialog);
    user_.set("?Destino", destination);
    if (!stem.empty()) user_.set("?Archivo", stem);
    user_.press("?Aceptar");
  }
  std::string file(const char* name) const { return (folder() / name).string(); }

  WatchingUser user_;
};

TEST_P(ReportProcedureTest, ACancelledDialogEndsTheReportCancelledAndLeavesThePrinter) {
  auto run = start(3);
  user_.waitWindow(kDialog);
  user_.set("?Destino", "Disco");
  user_.set("?Impresora", "OTRA");
  user_.press("?Cancelar");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCancelled);
  EXPECT_EQ(seen.processed, 0);
  EXPECT_FALSE(user_.windowOpen(kProgress));
  const report::PrinterSettings printer = report::systemPrinter();
  EXPECT_EQ(printer.device, "ANTERIOR");
  EXPECT_FALSE(printer.printToFile);
}

TEST_P(ReportProcedureTest, DiscoPrintsIntoTheFileAndPutsThePrinterBack) {
  auto run = start(3);
  user_.waitWindow(kDialog);
  user_.set("?Destino", "Disco");
  user_.set("?Archivo", file("impreso.pdf"));
  user_.set("?Impresora", "PDF");
  user_.set("?Copias", "2");
  user_.press("?Aceptar");
  ASSERT_EQ(user_.expectPreview(), 1);
  const std::vector<std::string> texts = user_.previewTexts(0);
  for (const char* shown : {"Sistema - Tarvello", "Prueba", "Ref - Kerv:RptPrueba", "Pagina : 1",
                            "Cuenta 1", "Cuenta 3"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
  }
  EXPECT_EQ(report::systemPrinter().device, "PDF");  // redirected while the report runs
  user_.print();
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);

  std::ifstream printed(file("impreso.pdf"), std::ios::binary);
  std::string head(4, '\0');
  printed.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_EQ(std::string(VEK::SAVPRINTER.view()).substr(0, 8), "ANTERIOR");
  const report::PrinterSettings printer = report::systemPrinter();
  EXPECT_EQ(printer.device, "ANTERIOR");
  EXPECT_FALSE(printer.printToFile);
  EXPECT_EQ(printer.copies, 2);
}

// The print file of "Disco" is named as a PDF; the preview is titled as the procedure.
TEST_P(ReportProcedureTest, DiscoNamesThePrintFileAsAPdf) {
  registerExport({exportedName(kKey), {}, kKey, "Reporte de Prueba", 1});
  auto run = start(1);
  choose("Disco", file("sin_extension"));
  ASSERT_EQ(user_.expectPreview(), 1);
  EXPECT_EQ(user_.previewTitle(), "Reporte de Prueba");
  user_.print();
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_TRUE(fs::exists(file("sin_extension.pdf")));
  EXPECT_FALSE(fs::exists(file("sin_extension")));
}

TEST_P(ReportProcedureTest, ArchivoWritesOneLineForTheRunOnceRow) {
  auto run = start(5);
  choose("Archivo", file("texto"));
  EXPECT_EQ(user_.expectPreview(), 1);
  user_.closePreview();
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  std::ifstream in(file("texto.syt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, std::vector<std::string>{",Cuenta 5,000000000012.50,"});
}

TEST_P(ReportProcedureTest, WithoutTheRunOnceRowNothingIsProcessed) {
  zunel::VSV.IDVARIABLE = "RPT:Logo";
  ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  ASSERT_EQ(zunel::VSV.del(), 0);
  auto run = start(3);
  choose("Pantalla");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(seen.processed, 0);
}

TEST_P(ReportProcedureTest, AReportThatRunsOnceNeedsNoRow) {
  zunel::VSV.IDVARIABLE = "RPT:Logo";
  ASSERT_EQ(zunel::VSV.get(zunel::VSV.VSVLLAVE), 0);
  ASSERT_EQ(zunel::VSV.del(), 0);
  auto run = start(3, {}, RunOnceRow::Once);
  choose("Pantalla");
  EXPECT_EQ(user_.expectPreview(), 1);
  user_.closePreview();
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(seen.processed, 1);
  EXPECT_EQ(seen.rows, 3);
}

TEST_P(ReportProcedureTest, ALongReportShowsItsPagesOnDemand) {
  auto run = start(12000);
  choose("Pantalla");
  const int pages = user_.expectPreview(std::chrono::seconds(60));
  EXPECT_EQ(pages, 300);
  const std::vector<std::string> last = user_.previewTexts(pages - 1);
  EXPECT_NE(std::find(last.begin(), last.end(), "Pagina : 300"), last.end());
  EXPECT_NE(std::find(last.begin(), last.end(), "Cuenta 12000"), last.end());
  user_.closePreview();
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
}

TEST_P(ReportProcedureTest, CancelStopsABusyRunAndShowsNoPreview) {
  auto run = start(20000, std::chrono::microseconds(200));
  user_.waitWindow(kDialog);
  user_.set("?Destino", "MetaFile");
  user_.set("?Archivo", file("paginas"));
  // The run that follows keeps its thread busy: the clicks reach its windows as a desktop
  // sends them, without waiting for the thread to come back to the user.
  ASSERT_TRUE(ui::postEvent(user_.window().id, ui::Event::accepted("?Aceptar")));
  // The user clicks Cancel while the run is busy, once the thermometer has moved.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((user_.progressWindow == 0 || seen.rows < 2000) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(ui::postEvent(user_.progressWindow, ui::Event::accepted("?Progress:Cancel")));
  EXPECT_EQ(user_.waitReturn(run, std::chrono::seconds(20)), ui::RequestCancelled);
  EXPECT_LT(seen.rows, 20000);
  EXPECT_GE(user_.highestShown, 5);  // the window followed the run
  EXPECT_FALSE(user_.windowOpen(kProgress));
  // The pages printed before the cancel are still stored.
  EXPECT_TRUE(fs::exists(file("paginas001.wmf")));
  EXPECT_TRUE(fs::exists(file("paginas.wsy")));
}

KERV_DB_TEST_SUITE(ReportProcedureTest);

}  // namespace
}  // namespace kerv::core
