// The browse of commitments pending posting, driven as a user drives it.
#include "posting/slc_fct_cont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "platform/ui/browse.h"
#include "platform/ui/request.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;
using kerv::headless::ScriptedUser;
using zunel::FCT;
using zunel::FCTI;

// Opens the browse of commitments pending posting over a small set of stored commitments and
// checks what it lists, shows, returns and exports. Tests store their rows with addCommitment,
// start the procedure with open, act through user_ and end it by closing the window or choosing a
// row. The global FCT buffer is both the means of storing rows and the channel through which the
// procedure hands back a choice, so open fills it just before the call and copies it to picked_
// just after. The globals for company, class and user decide what is listed and must be set before
// open.
constexpr const char* kKey = "Kerv:SlcFCTCont";
constexpr const char* kTitle = "Compromisos Financieros por Contabilizar";
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

// The defaults describe an ordinary item that is not posted. In the calls below {{}} therefore
// means one such item, {{}, {}} two of them and {} a commitment without items.
struct Item {
  const char* note = "";     // N_NOTA: blank own item, "R" retention
  const char* voucher = "";  // MCPCNS: blank not posted
  double total = 100;
  double paid = 0;
  const char* imputation = "IMP1";
};

// Stores the commitment and then its items, numbered from 1 in the order given. Third party and
// invoice are derived from the key, so F02 gets T-F02 and FAC-F02, which the tests use to
// recognise a row. The default company, class and user match the globals of SetUp, so a test names
// only what should differ.
void addCommitment(const std::string& cns, std::vector<Item> items, const char* company = "01",
                   const char* clase = "P", const char* estado = "", const char* ano = "2024",
                   const char* usuario = "ANA") {
  // The buffer is shared, so without clearing it a value from the previous commitment would be
  // stored again.
  FCT.clear();
  FCT.CNSFCT = cns;
  FCT.COMPANIA = company;
  FCT.CLASE = clase;
  FCT.ESTADO = estado;
  FCT.ANO = ano;
  FCT.MES = "05";
  FCT.USUARIO = usuario;
  FCT.IDTERCERO = "T-" + cns;
  FCT.N_FACTURA = "FAC-" + cns;
  FCT.F_FACTURA = 81000;
  FCT.F_VENCE = 81030;
  FCT.VR_TOTAL = 1500.5;
  FCT.VR_FACTURA = 1400;
  FCT.ACUM_PAG = 100;
  FCT.TRANSACCION = "CO";
  FCT.TIPO_CAL = "N";
  ASSERT_EQ(FCT.add(), 0);
  short number = 0;
  for (const Item& item : items) {
    FCTI.clear();
    FCTI.CNSFCT = cns;
    FCTI.N_CUOTA = ++number;
    FCTI.N_NOTA = item.note;
    FCTI.MCPCNS = item.voucher;
    FCTI.VR_TOTAL = item.total;
    FCTI.ACUM_PAG = item.paid;
    FCTI.IMPUTACION = item.imputation;
    FCTI.DB_CR = "DB";
    ASSERT_EQ(FCTI.add(), 0);
  }
}

class SlcFCTContTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<zunel::FCT_Record, zunel::FCTI_Record, zunel::PRO_Record, zunel::IPF_Record>();
    grant(kKey);
    // These values match the defaults of addCommitment; a commitment stored with no further
    // arguments belongs to the listed company and class.
    GLO::CIAUSR = "01";
    GLO::CLASE_NOM = "P";
    GLO::USUARIO = "ANA";
    // IMP1 is the imputation given a description here; the item with NOIPF relies on having none.
    zunel::IPF.clear();
    zunel::IPF.COMPANIA = "01";
    zunel::IPF.IMPUTACION = "IMP1";
    zunel::IPF.DESCRIPCION = "Honorarios";
    ASSERT_EQ(zunel::IPF.add(), 0);
  }

  // Opens the browse and waits for its window; `request` is handed to it.
  kerv::headless::Started open(int request = 0) {
    auto run = user_.start([this, request] {
      FCT.clear();
      // A marker in a column the list does not read, to show later that choosing a row leaves the
      // rest of the caller's buffer alone.
      FCT.CONCEPTO = "kept by the caller";
      GLOBALREQUEST = static_cast<std::uint8_t>(request);
      KERV_SLCFCTCONT();
      // Copied inside the started run, right after the procedure returns. A test may read picked_
      // only after waitReturn.
      picked_ = FCT.record();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kTitle);
    return run;
  }
  std::vector<std::string> listed() {
    std::vector<std::string> keys;
    // The first cell of a row is the commitment key, although the column is hidden on screen.
    for (const auto& row : user_.rows(kList)) keys.push_back(row.at(0));
    return keys;
  }
  int closeWindow(const kerv::headless::Started& run) {
    user_.press("?CLOSE");
    return user_.waitReturn(run);
  }

  ScriptedUser user_;
  zunel::FCT_Record picked_;
};

// The rule is at least one item that is neither posted nor a retention. F06 fails it, because its
// only unposted item is a retention, while F07 passes through its second item. F09 has two such
// items and must still appear once. F05 shows that the year does not limit the list.
TEST_P(SlcFCTContTest, ListsTheLiveCommitmentsOfCompanyAndClassWithAnOrdinaryItemUnposted) {
  addCommitment("F01", {{}});                                   // pending
  addCommitment("F02", {{.voucher = "MCP-1"}});                 // posted
  addCommitment("F03", {{}}, "02");                             // other company
  addCommitment("F04", {{}}, "01", "C");                        // other class
  addCommitment("F05", {{}}, "01", "P", "", "2019");            // other period
  addCommitment("F06", {{.note = "R"}, {.voucher = "MCP-2"}});  // only a retention unposted
  addCommitment("F07", {{.note = "R"}, {}});                    // and an ordinary one
  addCommitment("F08", {{}}, "01", "P", "A");                   // not live
  addCommitment("F09", {{}, {}});                               // two unposted: once
  addCommitment("F10", {});                                     // no items
  auto run = open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"F01", "F05", "F07", "F09"}));
  EXPECT_TRUE(user_.visible("?SELECT"));
  EXPECT_FALSE(user_.enabled("?SELECT")) << "nothing to choose for without the select request";
  EXPECT_FALSE(user_.enabled("?GLO:CLASE"));
  EXPECT_EQ(user_.text("?LOC:CLASE"), "Pagar");
  EXPECT_EQ(closeWindow(run), ui::RequestCancelled);
}

// The apostrophe in the user name is deliberate test data: put unescaped into a filter, it would
// end the SQL text early and the list could not be read.
TEST_P(SlcFCTContTest, AUserWhoSeesOnlyHisOwnSeesOnlyHisCommitments) {
  zunel::VKUSR.clear();
  zunel::VKUSR.IDUSUARIO = "O'NEIL";
  zunel::VKUSR.SOLOPROPIOS = 1;
  ASSERT_EQ(zunel::VKUSR.add(), 0);
  GLO::USUARIO = "O'NEIL";
  addCommitment("F01", {{}}, "01", "P", "", "2024", "ANA");
  addCommitment("F02", {{}}, "01", "P", "", "2024", "O'NEIL");
  auto run = open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"F02"}));
  closeWindow(run);
}

// With no class given by the host the entry is open and starts at Pagar, which lists class P.
// Changing it to Cobrar must reload the list with class C.
TEST_P(SlcFCTContTest, WithoutAHostClassTheChosenClassIsListed) {
  GLO::CLASE_NOM = "";
  addCommitment("F01", {{}}, "01", "P");
  addCommitment("F02", {{}}, "01", "C");
  auto run = open();
  EXPECT_TRUE(user_.enabled("?GLO:CLASE"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"F01"}));
  user_.set("?GLO:CLASE", "Cobrar");
  EXPECT_EQ(user_.text("?LOC:CLASE"), "Cobrar");
  EXPECT_EQ(listed(), (std::vector<std::string>{"F02"}));
  closeWindow(run);
}

TEST_P(SlcFCTContTest, ItemsOfTheHighlightedCommitmentWithNameDescriptionAndBalance) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = "T-F02";
  zunel::PRO.RAZONSOCIAL = "Ferreteria Andina";
  ASSERT_EQ(zunel::PRO.add(), 0);
  addCommitment("F01", {{}});
  // The balance is total less paid: 1000 - 400 gives 600.00, and 1000 - 1200 gives -200.00, shown
  // as negative and not cut to zero. The third item is a retention with an unknown imputation and
  // is still listed among the items.
  addCommitment("F02", {{.total = 1000, .paid = 400},
                        {.voucher = "MCP-7", .total = 1000, .paid = 1200},
                        {.note = "R", .imputation = "NOIPF"}});
  auto run = open();
  EXPECT_EQ(user_.cell(kList, 1, 3), "") << "a third party missing from the table";
  EXPECT_EQ(user_.cell(kList, 2, 3), "Ferreteria Andina");
  // The item list follows the highlighted row, so F02 must be highlighted before its items are
  // read.
  user_.clickRow(kList, 2);
  const auto items = user_.rows(kItems);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0][2], "Honorarios");
  EXPECT_EQ(items[0][6], "600.00");
  EXPECT_EQ(items[1][6], "-200.00");
  EXPECT_EQ(items[1][8], "MCP-7");
  EXPECT_EQ(items[2][2], "") << "an imputation missing from the table";
  user_.post(ui::Event::accepted(kItems, '3'));
  EXPECT_EQ(user_.selected(kItems), 3) << "the step locator on the item number";
  // Typed in lower case while the stored values are T-F01 and T-F02: landing on row 1 shows that
  // this locator ignores case.
  user_.set("?FCT:IDTERCERO", "t-f0");
  EXPECT_EQ(user_.selected(kList), 1) << "the entry locator on the third party";
  closeWindow(run);
}

// The commitment belongs to BETO while the user is ANA, so the user found in the buffer must come
// from the chosen row. The stored company is 01, yet the buffer keeps the blank left by open,
// since that column is not read.
TEST_P(SlcFCTContTest, TheSelectRequestLeavesTheChosenCommitmentInTheRecordBuffer) {
  addCommitment("F01", {{}});
  addCommitment("F02", {{}}, "01", "P", "", "2024", "BETO");
  auto run = open(ui::SelectRequest);
  user_.clickRow(kList, 2);
  user_.press("?SELECT");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(picked_.CNSFCT.str(), "F02");
  EXPECT_EQ(picked_.N_FACTURA.str(), "FAC-F02");
  EXPECT_EQ(picked_.USUARIO.str(), "BETO");
  EXPECT_DOUBLE_EQ(picked_.VR_TOTAL, 1500.5);
  EXPECT_EQ(picked_.COMPANIA.str(), "") << "a column the list does not read";
  EXPECT_EQ(picked_.CONCEPTO.str(), "kept by the caller");
}

TEST_P(SlcFCTContTest, ExportWritesEveryCommitmentAlsoBeyondTheFirstPage) {
  // Has to exceed the rows of one browse page, otherwise the export would not reach past what the
  // list has loaded.
  constexpr int kCommitments = 130;
  for (int i = 1; i <= kCommitments; ++i) {
    char key[8];
    // Three digits keep the text order equal to the number order, so F130 is the last line of the
    // export.
    std::snprintf(key, sizeof key, "F%03d", i);
    addCommitment(key, {{}});
  }
  auto run = open();
  EXPECT_EQ(user_.rowCount(kList), ui::BrowseBase::PageRows);
  user_.press("?EVOEXPORTAR");
  user_.waitWindow(std::string("Exportar ") + kTitle);
  // The proposed file name is the procedure key with its colon replaced by an underscore.
  EXPECT_EQ(user_.text("?Archivo"), (folder() / "Kerv_SlcFCTCont").string());
  user_.set("?Formato", "ASCII");
  // Given without an extension; the ASCII format adds .txt, which is the name opened below.
  user_.set("?Archivo", (folder() / "compromisos").string());
  user_.press("?Exportar");
  user_.waitWindow(kTitle);

  std::ifstream in(folder() / "compromisos.txt");
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    // getline removes only the line feed, so a carriage return would stay attached to the last
    // cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::stringstream s(line);
    // This split yields no cell after a final separator, so a line ending in blank columns has
    // fewer cells than the 13 headings. That is why the last line is only required to have 10,
    // enough for index 9.
    for (std::string cell; std::getline(s, cell, ';');) cells.push_back(cell);
    lines.push_back(cells);
  }
  // One heading line and 130 commitments, 131 lines in all.
  ASSERT_EQ(lines.size(), kCommitments + 1u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"Consecutivo", "Tercero", "Razón Social", "Factura",
                                                "Emision", "Vencimiento", "Valor Total", "Valor",
                                                "Acumulado", "Transacción", "Tipo de Calendario",
                                                "Estado", "Estado Contabilización"}));
  ASSERT_GE(lines.back().size(), 10u);
  EXPECT_EQ(lines.back()[0], "F130") << "the hidden consecutive comes first";
  EXPECT_EQ(lines.back()[1], "T-F130");
  EXPECT_EQ(lines.back()[3], "FAC-F130");
  EXPECT_EQ(lines.back()[9], "CO");
  closeWindow(run);
}

TEST_P(SlcFCTContTest, AFilterTheDatabaseRefusesIsShownAndListsNothing) {
  // The list's filter depends on the items table, so dropping it makes the database refuse the
  // query.
  ASSERT_EQ(FCTI.sql("DROP TABLE FCTI"), 0);
  auto run = open();
  const ui::Message stop = user_.expectMessage();
  EXPECT_TRUE(stop.halt);
  EXPECT_NE(stop.text.find("A.COMPANIA = '01' AND A.CLASE = 'P'"), std::string::npos) << stop.text;
  // Ignore lets the procedure go on after the halt message; the window then stays usable with an
  // empty list.
  user_.answer(ui::Ignore);
  EXPECT_EQ(user_.rowCount(kList), 0u);
  closeWindow(run);
}

KERV_DB_TEST_SUITE(SlcFCTContTest);

}  // namespace
