// Pictures of a sample window and a sample preview for the documentation: taken only when
// KERV_SCREENSHOT_DIR names the folder to write them to (run it under a display server).
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>

#include "frontends/qt/preview_view.h"
#include "platform/report/page_list.h"
#include "platform/types/date.h"
#include "platform/types/date_picture.h"
#include "platform/types/number_text.h"
#include "platform/ui/thread.h"
#include "platform/ui/window.h"
#include "tests/frontends/qt/qt_fixture.h"

namespace kerv::qt {
namespace {

using namespace std::chrono_literals;

// Fills a window and a three-page report from the same made-up orders and saves a picture of the
// frame with each. The sample window and the preview run as procedures through ui::start, while
// the test waits for each to show, lets it settle, grabs the frame and then closes it. The window
// is closed and its procedure finished before the preview starts, so each picture shows one of
// them alone.
struct Order {
  std::string tercero, razon, orden;
  double valor;
  int day;  // of May 2024
  bool marked;
};

const std::vector<Order> kOrders = {
    {"800123456", "Suministros del Valle S.A.S.", "OE-000184", 4850000.00, 3, true},
    {"900456789", "Transportes La Sabana Ltda.", "OE-000185", 1275500.50, 4, false},
    {"830987654", "Papeleria El Estudiante", "OE-000186", 312400.00, 6, true},
    {"860112233", "Servicios Tecnicos Integrales", "OE-000187", 9600000.00, 8, false},
    {"901223344", "Comercializadora Andina S.A.", "OE-000188", 2045300.75, 9, false},
    {"800554433", "Ferreteria Central", "OE-000189", 756000.00, 10, true},
};

// Puts a comma before each group of three digits left of the point: 1275500.50 has its point at 7,
// so commas go in before digits 1 and 4, giving 1,275,500.50. The text must contain a point, which
// the two decimals provide.
std::string money(double v) {
  std::string digits = kerv::fixedText(v, 2), out;
  const std::size_t point = digits.find('.');
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out + digits.substr(point);
}

void sampleWindow() {
  std::string mes = "05", anio = "2024", clase = "Pagar", comprobante = "CE", nota;
  // A forma of 1 matches the value of the Cheque radio below, and the other two radios carry 2 and
  // 3.
  double resumen = 1, forma = 1;
  ui::Window w("Contabilizacion de Ordenes de Egreso");
  w.sheet("?Sheet1");
  w.tab("?Tab:Datos", "&Datos generales", "?Sheet1");
  w.tab("?Tab:Opciones", "&Opciones", "?Sheet1");
  w.entry("?GLO:MES", mes, "@n02").prompt("Mes :").inside("?Tab:Datos");
  w.entry("?GLO:ANO", anio, "@n04").prompt("Año :").inside("?Tab:Datos");
  w.choice("?GLO:CLASE", clase, "Pagar|Cobrar").prompt("Clase :").inside("?Tab:Datos");
  w.entry("?GLO:COMPROBANTE", comprobante, "@s10").prompt("Comprobante :").inside("?Tab:Datos");
  w.option("?LOC:FORMA", "Forma de pago", forma).inside("?Tab:Datos");
  w.radio("?Radio:Cheque", "Cheque", "?LOC:FORMA").value(1.0);
  w.radio("?Radio:Transferencia", "Transferencia", "?LOC:FORMA").value(2.0);
  w.radio("?Radio:Efectivo", "Efectivo", "?LOC:FORMA").value(3.0);
  w.check("?LOC:RESUMEN", "Contabilizar en un solo comprobante", resumen).inside("?Tab:Datos");
  w.text("?LOC:NOTA", nota).prompt("Observaciones :").inside("?Tab:Opciones");
  w.list("?LIST1")
      .prompt("Ordenes por contabilizar :")
      .columns({{"", 10, "", ui::Align::Left, true},
                {"Tercero", 53, "@s12", ui::Align::Left},
                {"Razon Social", 119, "@s50", ui::Align::Left},
                {"Nro Orden", 48, "@s12", ui::Align::Left},
                {"Valor", 68, "@n17.2", ui::Align::Right},
                {"Fecha", 45, "@d6.", ui::Align::Right}})
      .icons({"BoxOn.ico", "BoxOff.ico"})
      .from({[] { return kOrders.size(); },
             [](std::size_t i, ui::RowWriter& out) {
               // Rows are asked for from 1, the vector counts from 0. Icons count from 1 too: 1 is
               // BoxOn.ico and 2 is BoxOff.ico in the list given to icons().
               const Order& o = kOrders[i - 1];
               out.cell("").icon(o.marked ? 1 : 2).cell(o.tercero).cell(o.razon).cell(o.orden);
               // makeDate takes the month first. The date goes into the cell as a number, and the
               // column's @d6. picture turns it into text.
               out.cell(o.valor).cell(static_cast<double>(makeDate(5, o.day, 2024)));
             }});
  // Row 2 counting from 1, the order OE-000185.
  w.control("?LIST1").select(2);
  w.progress("?Progress", 0, 100).progress(40);
  w.button("?Marcar", "&Marcar", "BoxOn.ico");
  w.button("?Desmarcar", "&Desmarcar", "BoxOff.ico");
  w.button("?Exportar", "&Exportar", "export.ico");
  w.button("?OkButton", "&Contabilizar", "Aceptar.ICO");
  w.button("?CancelButton", "&Salir", "Exits.ico");
  w.setGeometry({0, 0, 520, 330});
  w.open();
  // Keeps the window open for the picture; the test ends this loop by closing the subwindow.
  while (w.accept()) {
    const ui::EventKind k = w.event().kind;
    if (k == ui::EventKind::CloseWindow || k == ui::EventKind::CloseDown) break;
  }
}

// Builds one page by appending items at fixed positions and returns it three times over. The two
// lambdas append to the same page by reference, and y runs down the page as rows are added.
report::PageList sampleReport() {
  report::Page page;
  auto text = [&](int x, int y, int width, std::string s, double points, int style,
                  report::Align align = report::Align::Left) {
    report::TextItem t;
    t.x = x;
    t.y = y;
    t.width = width;
    t.height = static_cast<int>(points * 20);
    t.text = std::move(s);
    t.font.points = points;
    t.font.style = style;
    t.align = align;
    page.items.emplace_back(std::in_place_type<report::TextItem>, std::move(t));
  };
  auto line = [&](int y) {
    report::LineItem l;
    l.x1 = 344;
    l.x2 = 8219;
    l.y1 = l.y2 = y;
    page.items.emplace_back(std::in_place_type<report::LineItem>, l);
  };
  text(344, 300, 7875, "COMPAÑIA DE PRUEBAS S.A.", 10, report::kBold, report::Align::Center);
  text(344, 520, 7875, "Relación de Ordenes de Egreso Contabilizadas", 12, report::kBold,
       report::Align::Center);
  text(344, 760, 4000, "Ref - Kerv:RptOrdenesCIG", 8, report::kRegular);
  text(4219, 760, 4000, "Página 1 de 3", 8, report::kRegular, report::Align::Right);
  line(1000);
  // Left edges, shared by the headings, the rows and the total. Valor is the exception in
  // alignment: it is 1500 wide and set right, so its heading and amounts all end at 6500, short of
  // Fecha at 6700.
  const int columns[] = {344, 1400, 3900, 5000, 6700};
  const char* headings[] = {"Tercero", "Razon Social", "Nro Orden", "Valor", "Fecha"};
  for (int i = 0; i < 5; ++i) {
    text(columns[i], 1080, i == 3 ? 1500 : 2400, headings[i], 9, report::kBold,
         i == 3 ? report::Align::Right : report::Align::Left);
  }
  line(1320);
  int y = 1400;
  double total = 0;
  // Six orders four times over make 24 rows. At 229 each, y goes from 1400 to 6896, and the total
  // comes to 75,356,805.00.
  for (int repeat = 0; repeat < 4; ++repeat) {
    for (const Order& o : kOrders) {
      text(columns[0], y, 1000, o.tercero, 8, report::kRegular);
      text(columns[1], y, 2400, o.razon, 8, report::kRegular);
      text(columns[2], y, 1000, o.orden, 8, report::kRegular);
      text(columns[3], y, 1500, money(o.valor), 8, report::kRegular, report::Align::Right);
      text(columns[4], y, 1200, pictures::formatDate(makeDate(5, o.day, 2024), "6."), 8,
           report::kRegular);
      total += o.valor;
      y += 229;
    }
  }
  // Placed from where the rows ended, so the closing line and the total move down if rows are
  // added.
  line(y + 40);
  text(columns[2], y + 120, 1000, "Total", 9, report::kBold);
  text(columns[3], y + 120, 1500, money(total), 9, report::kBold, report::Align::Right);
  // Spans 250 to 8310 across and 220 to 10720 down, which encloses the text and lines above.
  report::BoxItem frame;
  frame.x = 250;
  frame.y = 220;
  frame.width = 8060;
  frame.height = 10500;
  page.items.emplace_back(std::in_place_type<report::BoxItem>, frame);
  // The same page three times, so each copy reads "Página 1 de 3".
  return report::PageList({page, page, page});
}

TEST_F(QtFrontEndTest, ScreenshotsForTheDocumentation) {
  // Without the folder the test is skipped before any procedure starts, so there is nothing to
  // close.
  const QByteArray folder = qgetenv("KERV_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "set KERV_SCREENSHOT_DIR to take the screenshots";
  QDir().mkpath(QString::fromUtf8(folder));
  QMainWindow* frame = frontEnd().frame();
  frame->setWindowTitle("Kerv");
  frame->resize(1100, 720);

  auto window = ui::start(sampleWindow);
  ASSERT_TRUE(waitFor([&] { return !frontEnd().windows().empty(); }));
  // The window being listed does not mean it has been painted; qWait runs the event loop
  // meanwhile, so the frame is drawn before it is grabbed.
  QTest::qWait(400);
  frame->grab().save(QString::fromUtf8(folder) + "/screenshot-window.png");
  frontEnd().area()->subWindowList().front()->close();
  // The procedure must be over before the preview starts, or its window could still be in the
  // second picture.
  ASSERT_TRUE(window->wait(5s));

  // The page list lives inside the procedure, so it exists for as long as ui::preview is using it.
  auto report = ui::start([] {
    report::PageList pages = sampleReport();
    ui::preview(pages, "Relación de Ordenes de Egreso");
  });
  ASSERT_TRUE(waitFor([&] { return frontEnd().previews().size() == 1; }));
  QTest::qWait(400);
  frame->grab().save(QString::fromUtf8(folder) + "/screenshot-preview.png");
  // Answers the preview directly, without going through its actions, which lets the procedure
  // return.
  frontEnd().previews().front()->finish(ui::PreviewAnswer::Close);
  ASSERT_TRUE(report->wait(5s));
}

}  // namespace
}  // namespace kerv::qt
