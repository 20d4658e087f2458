// The inquiry of financial notes pending posting, driven as a user drives it.
#include "posting/slc_ndc_cont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "platform/ui/request.h"
#include "posting/slc_fct_cont.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;
using kerv::headless::ScriptedUser;
using zunel::NDC;
using zunel::NDCH;

// Opens the inquiry of notes pending posting and checks its rows, the items and third party of the
// highlighted note, its locator and what it returns. Notes are stored with addNote, and open
// starts the procedure and waits for its window. The global NDC buffer carries the chosen note
// back, so open puts known values in it before the call and copies it to picked_ afterwards.
// Company and class come from globals that must be set before open. The last test also runs the
// commitment browse, for a user without access.
constexpr const char* kKey = "Kerv:SlcNDCCont";
constexpr const char* kTitle = "Consulta Notas Financieras por Contabilizar";
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

// One entry in vouchers makes one item, so {"MCP-1", ""} is a note with a posted and an unposted
// item and {} is a note without items.
struct Note {
  const char* cns;
  const char* tercero;
  std::vector<const char*> vouchers;  // one item each; blank: not posted
  const char* company = "01";
  const char* clase = "P";
  const char* estado = "";
};

// Amounts are the same for each note, so the balances are known: 1000 - 250 = 750 for the note and
// 300 - 100 = 200 for an item.
void addNote(const Note& note) {
  NDC.clear();
  NDC.NDCCNS = note.cns;
  NDC.N_NOTA = std::string("N-") + note.cns;
  NDC.COMPANIA = note.company;
  NDC.CLASE = note.clase;
  NDC.ESTADO = note.estado;
  NDC.IDTERCERO = note.tercero;
  NDC.CLASENOTA = "C";
  NDC.FECHA = 81000;
  NDC.VALORT = 1000;
  NDC.ACUMPAG = 250;
  ASSERT_EQ(NDC.add(), 0);
  short number = 0;
  for (const char* voucher : note.vouchers) {
    NDCH.clear();
    NDCH.NDCCNS = note.cns;
    NDCH.CNSFCT = "F1";
    NDCH.N_CUOTA = ++number;
    NDCH.N_FACTURA = "FAC1";
    // Only the first item gets an imputation that SetUp stores; later ones test the lookup that
    // finds nothing.
    NDCH.IMPUTACION = number == 1 ? "IMP1" : "NOIPF";
    NDCH.VALOR = 300;
    NDCH.ACUMPAG = 100;
    NDCH.MONEDA = "COP";
    NDCH.MCPCNS = voucher;
    ASSERT_EQ(NDCH.add(), 0);
  }
}

class SlcNDCContTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<zunel::NDC_Record, zunel::NDCH_Record, zunel::PRO_Record, zunel::IPF_Record>();
    grant(kKey);
    GLO::CIAUSR = "01";
    GLO::CLASE_NOM = "P";
    zunel::IPF.clear();
    zunel::IPF.COMPANIA = "01";
    zunel::IPF.IMPUTACION = "IMP1";
    zunel::IPF.DESCRIPCION = "Descuento";
    zunel::IPF.NTZ = "CR";
    ASSERT_EQ(zunel::IPF.add(), 0);
    // B200 is the third party given a name here; notes of A100 or C300 show an empty one.
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = "B200";
    zunel::PRO.RAZONSOCIAL = "Banco del Sur";
    ASSERT_EQ(zunel::PRO.add(), 0);
  }

  kerv::headless::Started open(int request = 0) {
    auto run = user_.start([this, request] {
      NDC.clear();
      // VALORT is a column the list reads and ANO one it does not: after a choice the 7 must be
      // replaced and the 1999 must remain.
      NDC.VALORT = 7;
      NDC.ANO = "1999";
      GLOBALREQUEST = static_cast<std::uint8_t>(request);
      KERV_SLCNDCCONT();
      picked_ = NDC.record();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kTitle);
    return run;
  }
  std::vector<std::string> listed() {
    std::vector<std::string> keys;
    // The note key is the ninth cell of a row, unlike in the commitment browse, where it is the
    // first.
    for (const auto& row : user_.rows(kList)) keys.push_back(row.at(8));
    return keys;
  }
  int closeWindow(const kerv::headless::Started& run) {
    user_.press("?Close");
    return user_.waitReturn(run);
  }

  ScriptedUser user_;
  zunel::NDC_Record picked_;
};

// One unposted item is enough: D1 is listed although two of its three are posted. Of the states
// tried, A keeps a note out and R does not.
TEST_P(SlcNDCContTest, ListsTheNotesOfCompanyAndClassNotAnnulledWithAnItemUnposted) {
  addNote({"D1", "B200", {"MCP-1", "", "MCP-2"}});  // one of three pending
  addNote({"D2", "A100", {"MCP-3"}});               // posted
  addNote({"D3", "A100", {""}, "02"});              // other company
  addNote({"D4", "A100", {""}, "01", "C"});         // other class
  addNote({"D5", "A100", {""}, "01", "P", "A"});    // annulled
  addNote({"D6", "C300", {""}, "01", "P", "R"});    // reversed: shown
  addNote({"D7", "A100", {}});                      // no items
  auto run = open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"D1", "D6"}));
  EXPECT_FALSE(user_.visible("?Select:2")) << "an inquiry: nothing to choose";
  EXPECT_FALSE(user_.enabled("?GLO:CLASE"));

  // Read before any click, so the first row must already be highlighted and its third party and
  // items loaded.
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "Banco del Sur");
  EXPECT_EQ(user_.cell(kList, 1, 7), "750.00");
  const auto items = user_.rows(kItems);
  ASSERT_EQ(items.size(), 3u) << "every item of the note, posted ones too";
  EXPECT_EQ(items[0][9], "MCP-1");
  EXPECT_EQ(items[1][9], "");
  EXPECT_EQ(items[0][3], "200.00");
  EXPECT_EQ(items[0][5], "Descuento");
  EXPECT_EQ(items[0][6], "CR");
  EXPECT_EQ(items[1][5], "") << "an imputation missing from the table";
  EXPECT_EQ(items[1][6], "");

  user_.clickRow(kList, 2);
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "") << "a third party missing from the table";
  EXPECT_EQ(user_.rowCount(kItems), 1u);
  EXPECT_EQ(closeWindow(run), ui::RequestCancelled);
}

TEST_P(SlcNDCContTest, ByThirdPartyTheLocatorMovesToTheFirstAtOrAfterTheTypedText) {
  addNote({"D1", "C300", {""}});
  addNote({"D2", "A100", {""}});
  addNote({"D3", "B200", {""}});
  auto run = open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"D1", "D2", "D3"}));
  // Changing the tab sorts by third party: A100, B200, C300, which puts the notes in the order D2,
  // D3, D1.
  user_.selectTab("?TAB:TERCERO");
  EXPECT_EQ(listed(), (std::vector<std::string>{"D2", "D3", "D1"}));
  user_.set("?NDC:IDTERCERO", "B");
  EXPECT_EQ(user_.selected(kList), 2);
  // Lower case b sorts after all three stored values, so nothing lies at or after it and the
  // highlight goes to the last row.
  user_.set("?NDC:IDTERCERO", "b");
  EXPECT_EQ(user_.selected(kList), 3) << "letter case counts: lower case comes after";
  closeWindow(run);
}

// Unlike the commitment browse, this list stays empty on both tabs until a class is set, even
// though the window shows Pagar and D1 is of class P.
TEST_P(SlcNDCContTest, WithoutAHostClassNoNoteIsShown) {
  GLO::CLASE_NOM = "";
  addNote({"D1", "A100", {""}});
  auto run = open();
  EXPECT_TRUE(user_.enabled("?GLO:CLASE"));
  EXPECT_EQ(user_.text("?LOC:CLASE"), "Pagar");
  EXPECT_EQ(user_.rowCount(kList), 0u);
  user_.selectTab("?TAB:TERCERO");
  EXPECT_EQ(user_.rowCount(kList), 0u);
  closeWindow(run);
}

TEST_P(SlcNDCContTest, TheSelectRequestLeavesTheChosenNoteInTheRecordBuffer) {
  addNote({"D1", "A100", {""}});
  addNote({"D2", "B200", {""}});
  // The same procedure serves as inquiry and as lookup; the select request is what makes the
  // button visible.
  auto run = open(ui::SelectRequest);
  EXPECT_TRUE(user_.visible("?Select:2"));
  user_.clickRow(kList, 2);
  user_.press("?Select:2");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(picked_.NDCCNS.str(), "D2");
  EXPECT_EQ(picked_.IDTERCERO.str(), "B200");
  EXPECT_DOUBLE_EQ(picked_.VALORT, 1000);
  EXPECT_EQ(picked_.ANO.str(), "1999") << "a column the list does not read";
}

// Both lists: a user without the right to the procedure never sees its window. An opened
// window would wait for the user, so the procedure returning on its own shows none opened.
TEST_P(SlcNDCContTest, AUserWithoutAccessNeverSeesEitherWindow) {
  const struct {
    void (*entry)();
    const char* title;
  } lists[] = {{KERV_SLCNDCCONT, kTitle},
               {KERV_SLCFCTCONT, "Compromisos Financieros por Contabilizar"}};
  // Access is tested by changing VEK::USUARIO, not the GLO::USUARIO that the commitment tests use
  // to limit the rows.
  VEK::USUARIO = "BETO";
  for (const auto& list : lists) {
    // The entry pointer is copied into the lambda, so the started run does not depend on the loop
    // variable.
    auto run = user_.start([entry = list.entry] {
      entry();
      return GLOBALRESPONSE;
    });
    EXPECT_EQ(user_.waitReturn(run), ui::RequestCancelled) << list.title;
  }
}

KERV_DB_TEST_SUITE(SlcNDCContTest);

}  // namespace
