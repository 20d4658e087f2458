// The record-bound form driven as a user drives it: primed on insert, the row written on
// completion, refusals that keep the window open, the delete confirmation and view only.
#include "core/form_procedure.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/tables.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace kerv::core {
namespace {

using headless::ScriptedUser;
using zunel::DFR;

constexpr const char* kKey = "Kerv:FrmPrueba";
constexpr const char* kTitle = "Registro de Prueba";

// The form object is created inside runProcedure, where a test cannot reach it, so the two talk
// through these variables; SetUp resets them before each case.
bool changedAtCompletion = false;
bool handingBack = false;
zunel::DFR_Record handedBack;

class FrmPrueba : public FormProcedure<zunel::DFR_Record> {
 public:
  FrmPrueba() : FormProcedure(kKey, kTitle, DFR) {
    window().entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16").prompt("Factura :");
    window().entry("?DFR:CONVENIO", DFR.CONVENIO, "@s20").prompt("Convenio :");
    window().button("?OK", "&Aceptar");
    window().button("?Close", "&Cancelar");
    SetRequired("?DFR:N_FACTURA", true);
    // The flag is read while the form is being constructed, so a test has to set handingBack
    // before it calls open.
    if (handingBack) SetHandBack([](const zunel::DFR_Record& r) { handedBack = r; });
  }

 protected:
  // Replaces the K1 that open left in the buffer with the key of the new row. N_FACTURA stays
  // blank, which is why the first OK of an insert meets the required-field refusal.
  ui::Level PrimeFields() override {
    DFR.CNSDFR = "K-NEW";
    DFR.COMPANIA = "01";
    return ui::Level::Benign;
  }
  // Notes RecordChanged before judging the invoice, so the flag is set for a refused completion
  // too. A blank invoice would pass here; it is the SetRequired call in the constructor that makes
  // the form refuse it.
  bool ValidateForm() override {
    changedAtCompletion = RecordChanged();
    if (DFR.N_FACTURA.clip() != "MALA") return true;
    ui::message("Factura no valida", kTitle, ui::Icon::Information);
    return false;
  }
};

class FormProcedureTest : public test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<zunel::DFR_Record>();
    grant(kKey);
    DFR.clear();
    DFR.CNSDFR = "K1";
    DFR.N_FACTURA = "F-1";
    ASSERT_EQ(DFR.add(), 0);
    changedAtCompletion = false;
    handingBack = false;
    handedBack = {};
  }
  // Opens the form with the request, with row K1 in the buffer unless inserting.
  headless::Started open(int request) {
    // The request is captured by value because the form is still running in this lambda after open
    // has returned.
    auto run = user_.start([request] {
      DFR.clear();
      DFR.CNSDFR = "K1";
      if (request != ui::InsertRequest) DFR.get(DFR.DFRLLAVE0);
      GLOBALREQUEST = static_cast<std::uint8_t>(request);
      runProcedure<FrmPrueba>();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kTitle);
    return run;
  }
  // Reads the stored row, not the screen, and tells three cases apart: the invoice's text, "" for
  // a row whose invoice is blank, and "(none)" for no row. It refills the shared DFR buffer, so a
  // test that reads DFR afterwards sees this row.
  static std::string invoice(const char* key) {
    DFR.clear();
    DFR.CNSDFR = key;
    return DFR.get(DFR.DFRLLAVE0) == 0 ? DFR.N_FACTURA.clip() : "(none)";
  }
  void answerMessage(const std::string& text) {
    EXPECT_EQ(user_.expectMessage().text, text);
    user_.answer(ui::OK);
    EXPECT_TRUE(user_.windowOpen(kTitle)) << "a refusal keeps the form open";
  }

  ScriptedUser user_;
};

TEST_P(FormProcedureTest, InsertPrimesTheRecordRefusesUntilValidAndAddsTheRow) {
  auto run = open(ui::InsertRequest);
  EXPECT_EQ(user_.text("?DFR:N_FACTURA"), "");
  user_.press("?OK");
  answerMessage("Falta un dato obligatorio: Factura");
  EXPECT_EQ(user_.focus(), "?DFR:N_FACTURA");
  user_.set("?DFR:N_FACTURA", "MALA");
  user_.press("?OK");
  answerMessage("Factura no valida");
  user_.set("?DFR:N_FACTURA", "F-9");
  user_.press("?OK");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(invoice("K-NEW"), "F-9");
  // The call above has just loaded the K-NEW row into DFR, so this checks the company as it was
  // stored; placed after the next line it would read K1.
  EXPECT_EQ(DFR.COMPANIA.clip(), "01");
  EXPECT_EQ(invoice("K1"), "F-1");
}

TEST_P(FormProcedureTest, ChangeRewritesTheRowAndTellsWhatChangedSinceOpening) {
  auto run = open(ui::ChangeRequest);
  EXPECT_EQ(user_.text("?DFR:N_FACTURA"), "F-1");
  user_.set("?DFR:N_FACTURA", "F-2");
  user_.press("?OK");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_TRUE(changedAtCompletion);
  EXPECT_EQ(invoice("K1"), "F-2");

  // The flag is still true from the first run, so finding it false below proves that ValidateForm
  // ran again and saw no change.
  run = open(ui::ChangeRequest);
  user_.press("?OK");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_FALSE(changedAtCompletion);
}

TEST_P(FormProcedureTest, DeleteAsksFirstAndAFailedWriteKeepsTheFormOpen) {
  auto run = open(ui::DeleteRequest);
  user_.press("?OK");
  ui::Message asked = user_.expectMessage();
  EXPECT_EQ(asked.text, kDeleteQuestion);
  EXPECT_EQ(asked.caption, kDeleteCaption);
  EXPECT_EQ(asked.defaultButton, ui::No);
  user_.answer(ui::No);
  EXPECT_TRUE(user_.windowOpen(kTitle));
  EXPECT_EQ(invoice("K1"), "F-1");
  user_.press("?OK");
  user_.expectMessage();
  user_.answer(ui::Yes);
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(invoice("K1"), "(none)");

  DFR.clear();
  DFR.CNSDFR = "K-NEW";  // the key an insert primes is taken
  ASSERT_EQ(DFR.add(), 0);
  run = open(ui::InsertRequest);
  user_.set("?DFR:N_FACTURA", "F-3");
  user_.press("?OK");
  const ui::Message refused = user_.expectMessage();
  // rfind with position 0 matches only at the start of the text, so this is a prefix test and
  // whatever follows the bar is not checked.
  EXPECT_EQ(refused.text.rfind("No se pudo guardar el registro|", 0), 0u) << refused.text;
  user_.answer(ui::OK);
  user_.press("?Close");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCancelled);
  // An empty text and not "(none)": the row added beforehand is still there with its blank
  // invoice, and F-3 did not overwrite it.
  EXPECT_EQ(invoice("K-NEW"), "");
}

TEST_P(FormProcedureTest, ViewOnlyShowsTheRowReadOnlyAndWritesNothing) {
  auto run = open(ui::ViewOnlyRequest);
  EXPECT_EQ(user_.text("?DFR:N_FACTURA"), "F-1");
  EXPECT_TRUE(user_.window().control("?DFR:N_FACTURA")->readOnly);
  user_.press("?OK");
  // Even when left through OK, a view-only form answers RequestCancelled, so its caller does not
  // take it for a completed change.
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCancelled);
  EXPECT_EQ(invoice("K1"), "F-1");
}

TEST_P(FormProcedureTest, AHandBackTakesTheCheckedRowAndNothingIsWritten) {
  handingBack = true;
  auto run = open(ui::InsertRequest);
  user_.press("?OK");
  answerMessage("Falta un dato obligatorio: Factura");
  user_.set("?DFR:N_FACTURA", "F-7");
  user_.press("?OK");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(handedBack.CNSDFR.clip(), "K-NEW");
  EXPECT_EQ(handedBack.N_FACTURA.clip(), "F-7");
  // The hand-back answered RequestCompleted, yet the primed key has no row in the table.
  EXPECT_EQ(invoice("K-NEW"), "(none)");

  run = open(ui::ChangeRequest);
  user_.set("?DFR:N_FACTURA", "F-8");
  user_.press("?OK");
  EXPECT_EQ(user_.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(handedBack.N_FACTURA.clip(), "F-8");
  EXPECT_EQ(invoice("K1"), "F-1");
}

KERV_DB_TEST_SUITE(FormProcedureTest);

}  // namespace
}  // namespace kerv::core
