// A tagged list with its buttons and its export, driven as a user drives them.
#include "core/tagged_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontends/headless/scripted_user.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;
namespace core = kerv::core;
using kerv::CText;
using kerv::headless::ScriptedUser;

// The window and the grant in SetUp share this key. The export dialog also builds its default file
// name from it, with the colon turned into an underscore.
constexpr const char* kKey = "Kerv:TestTagged";
constexpr const char* kTitle = "Prueba de Marcas";

// An order list's row: the key, the mark fields, then the fields shown.
struct OrderRow {
  // A CText is declared one larger than the characters its picture shows, 51 for @s50, while the
  // Text N_CHEQUE has exactly the 20 of @s20.
  CText<51> CNSCIG;
  // The mark is held twice, as a flag and as an icon number, and the two must change together: the
  // list draws the icon, the export writes the flag.
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = core::kUnmarkedIcon;
  CText<21> IDTERCERO;
  CText<51> RAZONSOCIAL;
  CText<13> N_ORDEN;
  CText<17> N_CBTE;
  kerv::Text<20> N_CHEQUE;
  double VALOR = 0;
  CText<21> ESTADO;
  kerv::Date FECHA = 0;
  CText<31> DESCRIPCION;
  CText<11> BANCO;
  CText<21> SUCURSAL;
  CText<21> CUENTA;
};

// Fifteen fields are handed over and fourteen numbers listed: 3, the mark's icon, is left out. The
// titles go with the listed numbers in order, so the last title, Cuenta, belongs to field 15.
const core::ListExport kExport{"1,2,4,5,6,7,8,9,10,11,12,13,14,15,",
                               {{"Consecutivo", "@s50"},
                                {"", "@n3"},
                                {"Tercero", "@s20"},
                                {"Razon Social", "@s50"},
                                {"Nro Orden", "@s12"},
                                {"Comprobante", "@s16"},
                                {"Cheque", "@s20"},
                                {"Valor", "@n17.2"},
                                {"Estado", "@s20"},
                                {"Fecha", "@d6."},
                                {"Descripción", "@s30"},
                                {"Banco", "@s10"},
                                {"Sucursal", "@s20"},
                                {"Cuenta", "@s20"}}};

std::vector<ui::Column> orderColumns() {
  const struct {
    const char* title;
    int width;
    const char* picture;
  } shown[] = {
      {"Tercero", 49, "@s20"},     {"Razon Social", 119, "@s50"}, {"Nro Orden", 45, "@s12"},
      {"Comprobante", 52, "@s16"}, {"Cheque", 41, "@s20"},        {"Valor", 68, "@n17.2"},
      {"Estado", 0, "@s20"},       {"Fecha", 47, "@d6."},         {"Descripción", 120, "@s30"},
      {"Banco", 40, "@s10"},       {"Sucursal", 43, "@s20"},      {"Cuenta", 80, "@s20"}};
  // The key column has width 0 and the mark comes second. With the twelve shown below that makes
  // fourteen columns, in the same order as the export titles and the cells written for a row.
  std::vector<ui::Column> columns{{"Consecutivo", 0, "@s50"}, core::markColumn()};
  for (const auto& c : shown) columns.push_back({c.title, c.width, c.picture});
  return columns;
}

class TaggedWin : public core::Procedure {
 public:
  explicit TaggedWin(int rows) : Procedure(kKey, kTitle), rows_(rows) {
    window()
        .list("?LIST1")
        .columns(orderColumns())
        .from(ui::queueRows(list_, [](const OrderRow& r, ui::RowWriter& out) {
          // The flag and the icon share one cell: the flag is its text, the icon is drawn on it. A
          // separate cell for the icon would shift the later columns by one.
          out.cell(r.CNSCIG.view()).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.IDTERCERO.view());
          out.cell(r.RAZONSOCIAL.view()).cell(r.N_ORDEN.view()).cell(r.N_CBTE.view());
          out.cell(r.N_CHEQUE.view()).cell(r.VALOR).cell(r.ESTADO.view()).cell(r.FECHA);
          out.cell(r.DESCRIPCION.view()).cell(r.BANCO.view()).cell(r.SUCURSAL.view());
          out.cell(r.CUENTA.view());
        }));
    window().button("?BUTTON6", "Desmarcar", "Borrar.ico");
    window().button("?BUTTON7", "Invertir Marcas", "Insertar.ico");
    window().button("?EVOEXPORTAR", "E&xportar", "export.ico");
    window().button("?OKBUTTON", "Procesar");
    window().button("?Close", "Salir");
    tagged_.setExport(kExport, [](const OrderRow& r, core::ExportFields& out) {
      // MARCA_ICON is added although it is not exported, because the field list counts positions.
      // Without it, number 4 would pick RAZONSOCIAL instead of IDTERCERO.
      out.add(r.CNSCIG).add(r.MARCA).add(r.MARCA_ICON).add(r.IDTERCERO).add(r.RAZONSOCIAL);
      out.add(r.N_ORDEN).add(r.N_CBTE).add(r.N_CHEQUE).add(r.VALOR).add(r.ESTADO).add(r.FECHA);
      out.add(r.DESCRIPCION).add(r.BANCO).add(r.SUCURSAL).add(r.CUENTA);
    });
    addPart(tagged_);
  }

 protected:
  void LoadWindow() override {
    for (int i = 1; i <= rows_; ++i) {
      // Blanks the row being filled, so nothing carries over from the one before; rows already
      // added stay in the queue.
      list_.clear();
      list_.CNSCIG = "CIG" + std::to_string(i);
      list_.IDTERCERO = "T" + std::to_string(i);
      list_.VALOR = 1500.5 * i;
      list_.ESTADO = "N";
      list_.FECHA = 80000 + i;
      list_.CUENTA = "1110050" + std::to_string(i);
      core::addUnmarked(list_);
    }
  }

 private:
  int rows_;
  // Declared before tagged_, which is built on it, and therefore destroyed after it.
  kerv::Queue<OrderRow> list_;
  // The buttons are given by role: clear the marks, invert them, export, and then a list of
  // further buttons that are also disabled while the list is empty.
  core::TaggedList<OrderRow> tagged_{
      *this, list_, "?LIST1", {"?BUTTON6", "?BUTTON7", "?EVOEXPORTAR", {"?OKBUTTON"}}};
};

class TaggedListTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    grant(kKey);
  }
  // Returns once the window is up, so that the next user action finds it. The returned run has to
  // be ended with closeWindow.
  kerv::headless::Started open(int rows) {
    auto run = user_.start([rows] { core::runProcedure<TaggedWin>(rows); });
    user_.waitWindow(kTitle);
    return run;
  }
  // Reads the icon of column 2 for rows 1 to the count: 1 is a marked row, 2 an unmarked one.
  std::vector<int> marks() {
    std::vector<int> icons;
    for (std::size_t r = 1; r <= user_.rowCount("?LIST1"); ++r) {
      icons.push_back(user_.icon("?LIST1", r, 2));
    }
    return icons;
  }
  // Waiting for the return ends the procedure before the test finishes or opens another window.
  void closeWindow(const kerv::headless::Started& run) {
    user_.press("?Close");
    user_.waitReturn(run);
  }

  ScriptedUser user_;
};

TEST_P(TaggedListTest, OnlyALeftClickSwitchesTheMark) {
  auto run = open(3);
  // The order of these names gives the icon numbers, counted from 1: BoxOn is 1 and BoxOff is 2.
  EXPECT_EQ(user_.window().control("?LIST1")->icons,
            (std::vector<std::string>{"BoxOn.ico", "BoxOff.ico"}));
  // Reaching the row with the keyboard must leave its mark alone.
  user_.keyRow("?LIST1", 1);
  EXPECT_EQ(marks(), (std::vector<int>{2, 2, 2}));
  user_.clickRow("?LIST1", 1);
  EXPECT_EQ(marks(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(user_.cell("?LIST1", 1, 2), "1");
  user_.clickRow("?LIST1", 1);
  EXPECT_EQ(marks(), (std::vector<int>{2, 2, 2}));
  closeWindow(run);
}

TEST_P(TaggedListTest, InvertingTwiceGivesTheMarksBackAndClearingRemovesThem) {
  auto run = open(3);
  user_.clickRow("?LIST1", 2);
  user_.press("?BUTTON7");
  EXPECT_EQ(marks(), (std::vector<int>{1, 2, 1}));
  user_.press("?BUTTON7");
  EXPECT_EQ(marks(), (std::vector<int>{2, 1, 2}));
  // Starts from one marked row of three. A second inversion would give 1, 2, 1, so only real
  // clearing passes.
  user_.press("?BUTTON6");
  EXPECT_EQ(marks(), (std::vector<int>{2, 2, 2}));
  closeWindow(run);
}

TEST_P(TaggedListTest, AnEmptyListDisablesItsButtons) {
  auto run = open(0);
  for (const char* button : {"?OKBUTTON", "?BUTTON6", "?BUTTON7", "?EVOEXPORTAR"}) {
    EXPECT_FALSE(user_.enabled(button)) << button;
  }
  closeWindow(run);
  // The same buttons with one row, to prove that it was the empty list that disabled them.
  run = open(1);
  for (const char* button : {"?OKBUTTON", "?BUTTON6", "?BUTTON7", "?EVOEXPORTAR"}) {
    EXPECT_TRUE(user_.enabled(button)) << button;
  }
  closeWindow(run);
}

TEST_P(TaggedListTest, ExportCarriesEveryColumnUpToTheLastFieldAndKeepsTheFolder) {
  auto run = open(2);
  user_.clickRow("?LIST1", 2);
  user_.press("?EVOEXPORTAR");
  user_.waitWindow(std::string("Exportar ") + kTitle);
  EXPECT_EQ(user_.text("?Archivo"), (folder() / "Kerv_TestTagged").string());
  user_.set("?Formato", "ASCII");
  // Given without an extension; the ASCII format adds .txt, as the file read below shows.
  user_.set("?Archivo", (folder() / "lista").string());
  user_.press("?Exportar");
  // Back at the list window the export is over, so the file can be read.
  user_.waitWindow(kTitle);
  // Exporting to a chosen path must not move the process to another working folder.
  EXPECT_EQ(std::filesystem::current_path(), folder());

  std::ifstream in(folder() / "lista.txt");
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    // A carriage return left by a CRLF line end would otherwise stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ';');) cells.push_back(cell);
    // getline yields no cell after a final separator: "a;b;" gives two. The blank last cell is
    // added so that the count stays right.
    if (!line.empty() && line.back() == ';') cells.push_back("");
    lines.push_back(cells);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].front(), "Consecutivo");
  EXPECT_EQ(lines[0].at(1), "");
  EXPECT_EQ(lines[0].back(), "Cuenta");
  for (std::size_t row = 1; row <= 2; ++row) {
    ASSERT_EQ(lines[row].size(), 14u) << row;
    EXPECT_EQ(lines[row][0], "CIG" + std::to_string(row)) << "the hidden key column";
    EXPECT_EQ(lines[row][1], row == 2 ? "1" : "0") << "the mark";
    // The ninth listed number is 10, because 3 is skipped, and field 10 is ESTADO.
    EXPECT_EQ(lines[row][8], "N") << "the hidden state column";
    EXPECT_EQ(lines[row][13], "1110050" + std::to_string(row)) << "field 15";
  }
  closeWindow(run);
}

KERV_DB_TEST_SUITE(TaggedListTest);

}  // namespace
